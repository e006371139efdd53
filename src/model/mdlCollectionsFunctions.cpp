#include "model/mdlCollectionsFunctions.h"

#include "platform/Vb.h"

namespace mdlCollectionsFunctions {

bool MakeCollectionKey(const QVariant& value, QString& key, vb::Err* err)
{
    const QString text = vb::CStr(value);
    if (text.size() > kKeyLength) {
        if (err) err->raise(vb::errInvalidCall);
        return false;
    }
    key = text.leftJustified(kKeyLength, QLatin1Char('#'));
    return true;
}

QString MakeCollectionKey(qint64 id) { return QString::number(id).leftJustified(kKeyLength, QLatin1Char('#')); }

} // namespace mdlCollectionsFunctions
