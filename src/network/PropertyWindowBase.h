#pragma once
// The base of the device property windows (concentrator, end module, hub, repeater) and of the
// windows built like them. It gives the dialog with its title-bar buttons and its name, the bold
// heading, the tab strip whose click shows the page named by the tab's key, the radio address frame
// (the address and its checksum in hexadecimal and decimal, the "...." button that runs the radio
// address editor), OK and Cancel with their tool tips, the opening (translation from the designed
// texts, preparation, first page, modal showing) and the closing (Cancel, Esc and the close box let
// the device go). A window adds its pages and fields, Prepare (its combos and contents),
// ReleaseDevice, OK (cmdValid_Click) and what a new radio address changes (cmdEditAdressRadio_Click,
// which asks for it with AskRadioAddress).
#include "network/PropertyWindow.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class colErreurs;

namespace platform {
class ImageCombo;
class TabStrip;
} // namespace platform

class PropertyWindowBase : public QDialog
{
    Q_OBJECT
public:
    // Closes the window and lets the device go.
    bool CloseWindow(colErreurs& errors);
    // Esc is Cancel.
    void reject() override;

    platform::TabStrip* tabChoice = nullptr;
    QGroupBox* fraAdressRadio = nullptr;
    QLabel* lblAdresseRadioHexaValue = nullptr;
    QLabel* lblAdresseRadioHexaCRC = nullptr;
    QLabel* lblAdresseRadioDeciValue = nullptr;
    QLabel* lblAdresseRadioDeciCRC = nullptr;
    QPushButton* cmdEditAdressRadio = nullptr;
    QPushButton* cmdValid = nullptr;
    QPushButton* cmdCancel = nullptr;
    // The rows of the values page every device's window has (ValueRows).
    QLineEdit* txtCoordonneeGPSX = nullptr;
    QLineEdit* txtCoordonneeGPSY = nullptr;
    platform::ImageCombo* imgcboTournees = nullptr;
    QLineEdit* txtCreateur = nullptr;
    QLineEdit* txtModificateur = nullptr;

protected:
    // columns: where the labelled entries and choices of the pages stand.
    PropertyWindowBase(const QString& name, QWidget* parent, const propertywindow::Columns& columns);
    ~PropertyWindowBase() override;

    // The device's stored dates, each label showing its date in the language's form.
    static void ShowDates(std::initializer_list<std::pair<QLabel*, QString>> dates, colErreurs& errors);

    // --- Layout ---
    struct Tab
    {
        const char* key;
        int captionId;
    };
    // The window's title and its heading: a bold label across the top.
    QLabel* Heading(const char* name, int captionId, float width);
    // The tab strip "tabChoice"; each tab's key names the page it shows.
    void Tabs(float top, float width, std::initializer_list<Tab> tabs);
    // A page under the tab strip, shown by the tab of its name.
    QGroupBox* Page(const char* name, const propertywindow::Area& area);
    // The frame "fraAdressRadio" on the page.
    void RadioAddress(QWidget* page, float top, float width, const propertywindow::AddressColumns& columns);
    // A labelled box or image combo on a row of the page, in the window's columns.
    QLineEdit* Entry(QWidget* page, const char* labelName, int captionId, const char* name, int row,
                     int maxLength = 0);
    platform::ImageCombo* Choice(QWidget* page, const char* labelName, int captionId, const char* name,
                                 int row);
    // The values page's rows from firstRow on that every device's window has: the GPS coordinates
    // (gpsLength characters at the most, 0 for any), the round, then the creator (its caption
    // creatorCaptionId) and the last modifier (the next caption), which are only shown.
    void ValueRows(QWidget* page, int firstRow, int gpsLength, int creatorCaptionId);
    // OK at left, Cancel beside it.
    void OkCancel(float left, float top);

    // --- Opening ---
    // Translates, prepares (Prepare, the image buttons), selects the first tab and shows the window
    // modally; False without a window when the preparation failed (the device let go).
    bool Present(colErreurs& errors);
    virtual bool Prepare(colErreurs& errors) = 0;
    virtual void ReleaseDevice() = 0;
    // Shows the page named key; a key that names no page changes nothing.
    virtual bool TabStripActiveTab(const QString& key, colErreurs& errors);
    // The error window with the list's records.
    virtual void ShowErrors(colErreurs& errors);
    // The tab of the page that holds the field brought forward; a field on no page changes nothing.
    void ShowPageOf(const QWidget* field);

    // --- Radio address ---
    virtual void cmdEditAdressRadio_Click() = 0;
    // The radio address editor on the shown address; True when the user chose another one.
    // A failure of the editor is shown.
    bool AskRadioAddress(qint32 kind, QString& newAddress);
    void ShowAddress(const QString& address, const QString& checksum, const QString& decimal);
    // The stored address with its checksum and decimal form; False when the checksum fails. A
    // failed decimal form leaves its label empty, its record in decimalErrors.
    bool ShowStoredAddress(const QString& address, colErreurs& errors, colErreurs& decimalErrors);
    void ShowChecksum(const QString& checksum);
    // The decimal form of the address in its label; a failed conversion leaves the label and
    // records in errors.
    void ShowDecimal(const QString& address, colErreurs& errors);
    propertywindow::AddressLabels addressLabels() const;

    // --- OK and Cancel ---
    virtual void cmdValid_Click() = 0;
    // The steps of OK each window takes in its order.
    // True when the chosen status is the stored one or the user agrees to change it.
    static bool StatusChangeAgreed(const QString& chosenKey, const QString& storedKey);
    // The shown address held by another device than this one (own: the device's stored address);
    // False when the database did not answer (recorded).
    bool AddressInUse(const QString& own, bool& inUse, colErreurs& errors) const;
    // The history row of the stored address, when the shown one differs and the history is kept;
    // written tells whether it was. False when the row was refused (recorded).
    bool WriteAddressHistory(qint32 equipmentId, const QString& own, bool keepHistory, bool& written,
                             colErreurs& errors) const;
    // An address and a name, which a hub and a repeater require: each refused with its message.
    bool CheckAddressAndName(const QLineEdit* name) const;
    void cmdCancel_Click();
    void closeEvent(QCloseEvent* event) override;

private:
    void tabChoice_Click();
    void Form_QueryUnload();

    const propertywindow::Columns m_columns;
    QList<QGroupBox*> m_pages;
    propertywindow::DesignTexts m_designTexts;
};
