#pragma once
// The design helpers of the KEPL-edition editor's pages: each creates one control inside its
// container, with its design name, its control-array index where it has one and its place in
// twips, as the main window's design helpers do.
#include <QString>

class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

namespace kepldesign {

// The Read and Set buttons' place at the foot of a page.
constexpr int kFirstButton = 5160;
constexpr int kSecondButton = 6420;
constexpr int kButtonTop = 3540;

// The width of a module flag's box (profiles::FlagBox) where the page gives none.
constexpr int kFlagWidth = 3600;

QPushButton* ReadButton(QWidget* container, const char* name, const QString& caption, int left,
                        int top = kButtonTop);

enum class PickerShows { DateAndTime, Hour };
// A date picker; one showing an hour has the display format "HH", which the binding reads and
// writes as an hour.
QDateTimeEdit* Picker(QWidget* container, const char* name, int left, int top, int width, PickerShows shows);
// A list view in report view.
QTreeWidget* ListView(QWidget* container, const char* name, int left, int top, int width, int height);
// A small picture without caption.
QLabel* Picture(QWidget* container, const char* name, int left, int top);

QLabel* ArrayLabel(QWidget* container, const char* name, int index, const QString& caption, int left, int top,
                   int width);
QComboBox* ArrayCombo(QWidget* container, const char* name, int index, int left, int top, int width);
QLineEdit* ArrayBox(QWidget* container, const char* name, int index, int left, int top, int width);

} // namespace kepldesign
