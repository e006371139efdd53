#pragma once
// Stands in for the main window's side of the radio layer: the port button's tool tip and image
// and the mouse pointer, each kept with the history of what was set, and the concentrator
// toolbar's refreshes, counted, answering toolbarResult. Installed for its own lifetime.
#include "InstalledSeam.h"

#include "radio/MainWindowPort.h"

#include <QList>
#include <QStringList>

namespace testsupport {

class FakeMainWindowPort : public MainWindowPort
{
public:
    FakeMainWindowPort() = default;
    FakeMainWindowPort(const FakeMainWindowPort&) = delete;
    FakeMainWindowPort& operator=(const FakeMainWindowPort&) = delete;

    QString OpenComToolTip() const override { return toolTip; }
    void SetOpenComToolTip(const QString& text) override
    {
        toolTip = text;
        toolTips.append(text);
    }
    void SetOpenComImage(const QString& key) override
    {
        image = key;
        images.append(key);
    }
    void SetMousePointer(qint32 value) override
    {
        pointer = value;
        pointers.append(value);
    }

    bool InitBtnConcentrateurState(colErreurs&) override
    {
        ++toolbarRefreshes;
        return toolbarResult;
    }

    QString toolTip;
    QString image;
    qint32 pointer = mainWindowPort::vbDefault;
    QStringList toolTips;
    QStringList images;
    QList<qint32> pointers;
    int toolbarRefreshes = 0;
    bool toolbarResult = true;

private:
    InstalledSeam<MainWindowPort> m_installed{this};
};

} // namespace testsupport
