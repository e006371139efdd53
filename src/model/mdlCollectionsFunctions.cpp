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
    const int type = value.typeId();
    if (type != QMetaType::Int && type != QMetaType::LongLong)
        return MakeCollectionKey(vb::CStr(value), key, err);
    // A whole number's text is its digits: the key is made from them at once.
    QString made = MakeCollectionKey(value.toLongLong());
    if (made.size() > kKeyLength) return tooLong(err);
    key = std::move(made);
    return true;
}

int WriteCollectionKey(qint64 id, QChar* out)
{
    // The digits of QString::number(id), last first.
    char digits[20];
    int count = 0;
    quint64 rest = id < 0 ? 0 - quint64(id) : quint64(id);
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    const int size = count + (id < 0 ? 1 : 0);
    const int length = qMax(kKeyLength, size);
    QChar* at = out;
    if (id < 0) *at++ = QLatin1Char('-');
    while (count > 0)
        *at++ = QLatin1Char(digits[--count]);
    while (at < out + length)
        *at++ = QLatin1Char('#');
    return length;
}

QString MakeCollectionKey(qint64 id)
{
    QChar key[kIdKeyRoom];
    return QString(key, WriteCollectionKey(id, key));
}

} // namespace mdlCollectionsFunctions
