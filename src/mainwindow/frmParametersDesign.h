#pragma once
// The main window's design, control by control: each helper creates one control inside its
// container, with its design name and its designed place in twips. Captions and tool tips are
// given as text ids (the translator replaces them) or as fixed texts.
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QWidget;

namespace platform {
class FlexGrid;
class ImageCombo;
class TabStrip;
class Toolbar;
class TreeView;
} // namespace platform

namespace design {

// A text id as the design holds it in a caption.
QString Id(int textId);

// Frames have a border unless told; a borderless frame draws nothing of its own.
QGroupBox* Frame(QWidget* container, const QString& name, const QString& caption, float left, float top,
                 float width, float height);
void SetBorderless(QGroupBox* frame, bool borderless);
bool IsBorderless(const QGroupBox* frame);

// Labels are opaque (drawn in their back colour) unless told; BackStyle 0 is transparent.
QLabel* Label(QWidget* container, const QString& name, const QString& caption, float left, float top,
              float width, float height, bool opaque = true);
void SetOpaque(QLabel* label, bool opaque);

QComboBox* Combo(QWidget* container, const QString& name, float left, float top, float width);
platform::ImageCombo* ImageCombo(QWidget* container, const QString& name, float left, float top, float width);
QLineEdit* TextBox(QWidget* container, const QString& name, float left, float top, float width);
QTextEdit* RichText(QWidget* container, const QString& name, float left, float top, float width,
                    float height);
QPushButton* Button(QWidget* container, const QString& name, const QString& caption, float left, float top,
                    float width, float height);
platform::FlexGrid* Grid(QWidget* container, const QString& name, float left, float top, float width,
                         float height);
platform::Toolbar* Toolbar(QWidget* container, const QString& name, float left, float top, float width,
                           float height);
platform::TabStrip* TabStrip(QWidget* container, const QString& name, float left, float top, float width,
                             float height);
platform::TreeView* Tree(QWidget* container, const QString& name, float left, float top, float width,
                         float height);

// The designed heights of one-line controls.
constexpr float kComboHeight = 315;
constexpr float kTextBoxHeight = 285;
constexpr float kLabelHeight = 250;

} // namespace design
