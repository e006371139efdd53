#include "model/mdlCollectionsFunctions.h"

#include "platform/Vb.h"

#include <algorithm>
#include <utility>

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
    // Whole numbers straight to their key, without their text in between.
    const int type = value.typeId();
    if (type == QMetaType::Int || type == QMetaType::LongLong) {
        const qint64 id = type == QMetaType::Int ? *static_cast<const int*>(value.constData())
                                                 : *static_cast<const qlonglong*>(value.constData());
        QString idKey = MakeCollectionKey(id);
        if (idKey.size() > kKeyLength) return tooLong(err);
        key = std::move(idKey);
        return true;
    }
    return MakeCollectionKey(vb::CStr(value), key, err);
}

QString MakeCollectionKey(qint64 id)
{
    char16_t digits[20];
    int start = 20;
    quint64 u = id < 0 ? 0 - quint64(id) : quint64(id);
    do {
        digits[--start] = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u != 0);
    if (id < 0) digits[--start] = u'-';
    return padded(QStringView(digits + start, 20 - start));
}

} // namespace mdlCollectionsFunctions
