#pragma once
// What the readers' tests share, whether the read runs here or through the polling server: the
// stored record of a demo-field module, a reader made of it as the main window makes one (the
// record, then the repeater path text), its channels and its stored readings as text.
#include "model/clsModuleFinal.h"
#include "model/colSensors.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

class ReaderSupport
{
protected:
    // The stored record of a module of the loaded network; a failure when none has the address.
    static std::shared_ptr<clsModuleFinal> Module(const QString& address);

    // A reader of the stored module, with its repeater path text.
    template <typename Reader> static std::unique_ptr<Reader> MakeReader(const QString& address)
    {
        auto reader = std::make_unique<Reader>();
        reader->setModuleFinal(Module(address));
        EXPECT_TRUE(reader->InitializeCheminsRepeteur()) << address.toStdString();
        return reader;
    }

    // The channels as "name=value", in their order.
    static QStringList Channels(const std::shared_ptr<colSensors>& sensors);

    // The stored readings of a module, oldest first, as "channel=value".
    static QStringList Stored(const std::shared_ptr<clsModuleFinal>& module);
};

} // namespace testsupport
