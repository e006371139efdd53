#pragma once
// A sub-field of a bit group: its raw value is binary text, most significant bit first, Size
// digits. Through the clsField interface it has no sub-fields of its own, and the four input
// values refuse the all-ones pattern; its own setValue stores any text unchanged.
#include "model/clsField.h"

class clsByteField : public clsField
{
public:
    using clsField::clsField;
    QString NullMembers() const override;
    std::shared_ptr<colByteFields> ByteDescription() const override { return nullptr; }
    void setByteDescription(const std::shared_ptr<colByteFields>&) override {}

    // The class's own operation: the text is stored as it is.
    bool setValue(const QString& value, vb::Err* err = nullptr);

    QVariant NormalValue(vb::Err* err = nullptr) override;
    bool setNormalValue(const QVariant& value, vb::Err* err = nullptr) override;

protected:
    QString readValue(vb::Err* err) override;
    bool storeValue(const QString& value, vb::Err* err) override;
};

using ByteFieldRef = std::shared_ptr<clsByteField>;
