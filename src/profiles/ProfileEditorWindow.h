#pragma once
// What every profile editor of the temperature, sensor and tank modules shares: the window with
// its tab strip ("Profile" and "Log"), the profile page holding the main tab control, the clear
// button and the results box, the log page, the load on the first binding of a module, and the
// command convention of every Read and Set button: one synchronous driver call on the module's
// address and repeater path, one addition to the results box in one of its fixed forms, and a
// run-time error shown as one record naming the window and the handler. An editor gives its
// family's differences as one row of the family table and builds its own tabs.
#include "model/DriverAnswer.h"
#include "platform/VbError.h"

#include <QDialog>
#include <QList>

#include <functional>
#include <memory>

class EndModuleReader;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTextEdit;
class uclLog;

namespace Lorvane {
class ProfileDriver;
}
namespace platform {
class ImageList;
class TabStrip;
class TabbedDialog;
} // namespace platform

namespace profiles {

// One family's row: what the shared frame needs to know of it.
struct ProfileEditorFamily
{
    const char* window;         // the window's name, also the profile page's
    const char* tabStrip;       // the tab strip's name
    const char* moduleProperty; // the property the main window reads the module by
    // The words of the caption the module's name takes the place of, one a language where they
    // differ, parted by "|".
    const char* familyWord;
    qint32 caption; // the caption's text id
    // Taken at every click; nullptr for a family whose driver is no profile driver (the data
    // logger's): its window takes its driver itself.
    std::shared_ptr<Lorvane::ProfileDriver> (*driver)();
};

// The results box's forms: what is appended to its text (CRLF a line break, XML the xml text
// after the call, ERR the error text).
enum class ResultForm {
    S1, // CRLF XML
    S2, // CRLF XML CRLF
    S3, // CRLF CRLF XML
    S4, // XML CRLF
    F1, // CRLF XML CRLF ERR
    F2, // CRLF ERR
};

class ProfileEditorWindow : public QDialog
{
    Q_OBJECT
public:
    ~ProfileEditorWindow() override;

    // The module reader; a window that has none makes an empty one of its family first.
    std::shared_ptr<EndModuleReader> Module();
    // Stores the reader and binds the log list to it; the first binding loads the window.
    void setModule(const std::shared_ptr<EndModuleReader>& module);
    bool IsLoaded() const { return m_loaded; }

    platform::TabStrip* TabStrip() const { return m_tabStrip; }
    QGroupBox* ProfilePage() const { return m_profilePage; }
    platform::TabbedDialog* MainTabs() const { return SSTab1; }
    uclLog* LogPage() const { return uclLog1; }
    QTextEdit* Results() const { return txt_DSP_RESULTS; }
    // The results box's text exactly as appended, its line breaks CR LF.
    const QString& ResultsText() const { return m_results; }
    QPushButton* ClearResults() const { return cmd_CLEAR_DISPLAY_RESULTS; }

    // The window's client size and the profile page's in twips.
    static constexpr int kClientWidth = 7965;
    static constexpr int kClientHeight = 7950;

protected:
    ProfileEditorWindow(const ProfileEditorFamily& family, QWidget* parent);

    // A new empty reader of the editor's family.
    virtual std::shared_ptr<EndModuleReader> NewModule() const = 0;
    // The family's part of the load, after the shared steps (translation done, caption set).
    virtual void LoadFamily(vb::Err& err) = 0;
    // What a family does once a module is bound and the log list has it; nothing by default.
    virtual void ModuleBound() {}

    // One driver call by the convention: the driver taken now, the module's address and path,
    // xml in and out. False with err when no driver is there, no module is bound or the answer is
    // longer than the answer bound.
    // The operation may be declared by a base of the driver's class.
    template <typename Driver, typename Declaring>
    [[nodiscard]] bool Call(const std::shared_ptr<Driver>& driver,
                            bool (Declaring::*operation)(const QString&, const QString&, QString&, QString&,
                                                         bool&),
                            QString& xml, QString& error, vb::Err& err)
    {
        if (!driver || !m_module) {
            err.raise(vb::errObjectNotSet);
            return false;
        }
        bool success = false;
        const bool ok = ((*driver).*operation)(Address(), Path(), xml, error, success);
        // Over the answer bound, nothing of it is read nor shown.
        if (!DriverAnswer::WithinBound(xml, err)) xml.clear();
        return ok && success && !err;
    }
    // A read's answer handed to the module's profile only whole: its root one of roots and every
    // value one its section can hold. False with err, nothing shown, stored nor recorded,
    // otherwise. With the record, the sections that mirror a column of it store it.
    [[nodiscard]] bool TakeAnswer(const QString& xml, const QStringList& roots, bool withRecord,
                                  vb::Err& err);
    // A read's answer that no section keeps, checked whole before anything of it is shown.
    [[nodiscard]] static bool CheckAnswer(const QString& xml, const AnswerShape& shape, vb::Err& err)
    {
        DriverAnswer answer;
        return answer.ReadWhole(xml, shape, err);
    }
    std::shared_ptr<Lorvane::ProfileDriver> Driver() const;
    QString Address() const;
    QString Path() const;

    void AppendResult(ResultForm form, const QString& xml, const QString& error = QString());
    void AppendText(const QString& text);
    // A handler by the convention: its run-time error shown as one record naming it.
    void Trap(const QString& procedure, const std::function<void(vb::Err&)>& handler);
    // A failure found by a step that has no err of the handler to raise (an edition's frame
    // read): the outermost running handler shows it as its own error when it raises none, the
    // first such failure only.
    void FailHandler(const vb::Err& err);
    void ShowRuntimeError(const vb::Err& err, const QString& procedure) const;
    // Text 20048 with the exclamation icon under the title text 9000.
    static void ShowParameterMessage();
    static QString Text(qint32 id);
    static QString Text(qint32 id, const QStringList& names, const QVariantList& values);

    // Option groups: the selected button's index, -1 for none; a selection clears the others.
    static int SelectedIndex(const QList<QRadioButton*>& group);
    static void Select(const QList<QRadioButton*>& group, int index);

    // A page of the main tab control for each caption id, added after its present pages.
    QList<QWidget*> MainPages(const QList<int>& captions);
    // An inner tab control filling a page of the main one, one page per caption id.
    static platform::TabbedDialog* InnerTabs(QWidget* page, const QString& name, const QList<int>& captions,
                                             QList<QWidget*>& pages);

    const ProfileEditorFamily& Family() const { return m_family; }
    // The family's caption in the language with the module's name in place of the family's word.
    QString CaptionWithName(const QString& name) const;

private:
    void Form_Load();
    void Form_Resize();
    void tstrpProLog_Click();
    void uclLog1_ShowGraph(bool wholeDay, const QDateTime& from, const QDateTime& to);
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does.
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    const ProfileEditorFamily& m_family;
    std::shared_ptr<EndModuleReader> m_module;
    bool m_loaded = false;
    QString m_results;
    int m_handlers = 0; // the handlers running, nested ones included
    vb::Err m_handlerFailure;

    platform::ImageList* ilstProfileTabs;
    platform::TabStrip* m_tabStrip;
    QGroupBox* m_profilePage;

public:
    platform::TabbedDialog* SSTab1;
    QPushButton* cmd_CLEAR_DISPLAY_RESULTS;
    QTextEdit* txt_DSP_RESULTS;
    uclLog* uclLog1;
};

} // namespace profiles
