#include "model/mdlCollectionsFunctions.h"

#include "platform/Vb.h"

#include <algorithm>

namespace mdlCollectionsFunctions {

namespace {

// text followed by "#" up to the key length, in one allocation.
QString padded(QStringView text)
{
    QString key(qMax(kKeyLength, int(text.size())), QLatin1Char('#'));
    std::copy(text.begin(), text.end(), key.begin());
    return key;
}

bool tooLong(vb::Err* err)
{
    if (err) err->raise(vb::errInvalidCall);
    return false;
}

} // namespace

bool MakeCollectionKey(const QString& text, QString& key, vb::Err* err)
{
    if (text.size() > kKeyLength) return tooLong(err);
    key = padded(text);
    return true;
}

bool MakeCollectionKey(const QVariant& value, QString& key, vb::Err* err)
{
    return MakeCollectionKey(vb::CStr(value), key, err);
}

QString MakeCollectionKey(qint64 id)
{
    return padded(QString::number(id));
}

} // namespace mdlCollectionsFunctions
