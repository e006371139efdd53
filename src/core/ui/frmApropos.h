#pragma once
// The about window: the product's splash picture with the program version. Start-up shows it
// modeless as the splash screen; the main window shows it modally as the about window. A click or
// a key closes it.
#include "platform/OrderedDictionary.h"
#include "platform/VbError.h"

#include <QDialog>
#include <QPixmap>

class QLabel;

class frmApropos : public QDialog
{
    Q_OBJECT

public:
    explicit frmApropos(QWidget* parent = nullptr);
    ~frmApropos() override;

    // Loads the window (captions, version, picture from the installation folder, kept on top)
    // and shows it modeless, without owner, as the one loaded instance. False (err set) when it
    // cannot load, as when the picture is missing; nothing shows then.
    static bool ShowSplash(vb::Err* err = nullptr);
    // Loads the window and shows it modally; returns once it is closed. False (err set) when it
    // cannot load.
    static bool ShowAbout(vb::Err* err = nullptr);
    // The loaded instance, or null.
    static frmApropos* Instance();
    // Closes the loaded instance; nothing when none is loaded.
    static void UnloadInstance();

    // The picture's path: "Splash-Screen.jpg" in the installation folder.
    static QString PicturePath();

    QLabel* lblVersion;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void reject() override;

private:
    bool Load(vb::Err* err);
    void Unload();

    QPixmap m_picture;
    bool m_modal = false;
    platform::OrderedDictionary m_dicCaptions;
    platform::OrderedDictionary m_dicToolTips;
};
