#pragma once
// The import and export window: a tab strip over three frames, the XML import of a whole database
// (the import itself in XmlImport), the XML export with its encoding and the
// export of the results as tab-separated text. Modeless, one instance, made by the main window,
// which unloads it when it raises evtCloseWindow.
#include <QByteArray>
#include <QString>
#include <QWidget>

#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class WriteLock;
class colErreurs;

namespace platform {
class OrderedDictionary;
class TabStrip;
class XmlNode;
} // namespace platform

class frmImportExportXML : public QWidget
{
    Q_OBJECT

public:
    // The window's load: controls, translation and the saved export encoding.
    explicit frmImportExportXML(QWidget* parent = nullptr);
    ~frmImportExportXML() override;

    // Keeps the flag, sets the captions and shows the window modeless; false (the window not
    // shown) when the captions cannot be set.
    bool OpenWindow(bool keepInFront, colErreurs& errors);
    // Closes the window; the owner deletes it.
    bool CloseWindow(colErreurs& errors);

    // The import's document type test on the file's bytes as read: true when the document type in
    // its prolog names exactly this installation's DTD (the internal subset aside).
    static bool CheckDocType(const QByteArray& bytes);

    // While true, the window comes back in front when another window of the program (but the
    // progress window) becomes active.
    bool KeepInFront = false;

    platform::TabStrip* tabTreatmentType;
    QGroupBox* fraImport;
    QLabel* lblImportDisplay;
    QLabel* lblImportPath;
    QLineEdit* txtImportPath;
    QPushButton* cmdImportBrowse;
    QPushButton* cmdImport;
    QGroupBox* fraExport;
    QLabel* lblExportDisplay;
    QLabel* lblExportPath;
    QLineEdit* txtExportPath;
    QPushButton* cmdExportBrowse;
    QLabel* lblEncoding;
    QComboBox* cmbEncoding;
    QPushButton* cmdExport;
    QGroupBox* fraExportTSV;
    QLabel* lblExportTSVDisplay;
    QLabel* lblExportTSVPath;
    QLineEdit* txtExportTSVPath;
    QPushButton* cmdExportTSVBrowse;
    QPushButton* cmdExportTSV;

signals:
    void evtCloseWindow();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    bool InitControlDisplay(colErreurs& errors);
    void Form_Deactivate();
    void tabTreatmentType_Click();

    void cmdImportBrowse_Click();
    void cmdExportBrowse_Click();
    void cmdExportTSVBrowse_Click();
    void cmdImport_Click();
    void cmdExport_Click();
    void cmdExportTSV_Click();
    // The shared file dialog: opening or saving, the filter's kind ("XML", "TSV"); false when
    // cancelled. The name chosen last stays the dialog's name.
    bool ShowCommonDialog(bool save, const QString& kind);
    // After a successful import: the model cleared and reloaded, the modem stored again. False
    // when the program has to end.
    bool ReloadAfterImport(colErreurs& errors);
    // Before an import, with no lock held: how many stored results it removes (counted receives
    // the count) and where the backup is kept; false when the user goes back.
    bool ConfirmImport(QString& counted);
    // The import's write lock taken, and the results it removes counted under it; false with the
    // failure recorded, and nothing shown: the caller shows it once the lock is let go of.
    bool LockForImport(WriteLock& lock, QString& removed, colErreurs& errors);
    // After the commit: the results another program stored while the question stood, which the
    // import removed too, are named.
    void TellResultsStoredMeanwhile(const QString& counted, const QString& removed);

    // The import under the lock, which it commits (frmImportExportXMLImport.cpp); nothing shown.
    bool ImportXMLData(const QString& path, WriteLock& lock, colErreurs& errors);

    QString m_commonDialogFileName;
    // The tables the last successful import passed over, with their rows.
    QString m_notImported;
    std::unique_ptr<platform::OrderedDictionary> m_dicCaptions;
    std::unique_ptr<platform::OrderedDictionary> m_dicToolTips;
    // Opened before: the next opening translates anew.
    bool m_opened = false;
};
