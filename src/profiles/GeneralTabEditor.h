#pragma once
// The frame of the editors whose General tab holds the operating mode, the application status and
// the date and time (the temperature, sensor and tank editors and the data logger's), on the
// shared editor frame: the tab's inner tab control, each page's Read and Set buttons under the
// editor's own controls, the clock frame, and the handlers of the seven buttons. An editor gives
// its controls, its Set requests, what a read answer shows and its driver's operation behind each
// call; the buttons, the results-box forms and the clock's Read and Set are the same for all.
#include "profiles/ModuleClock.h"
#include "profiles/ProfileEditorWindow.h"

#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace profiles {

// A log page of the Data logging tab: a read button (after the count button when there is one),
// the listing under them and the clear button at the foot. Names and the read's caption id.
struct LogPageRow
{
    const char* count; // nullptr: the page has no count button
    const char* read;
    qint32 readCaption;
    const char* listing;
    const char* clear;
};

// The extended-log page, the same in every editor that has one.
inline constexpr LogPageRow kExtendedLogPage = {nullptr, "cmd_Get_Extended_Datalog", 20613,
                                                "tbx_Get_Extended_Datalog", "cmd_ClearExtDatalog"};

// The controls of a built log page; count is null when the row has none.
struct LogPageControls
{
    QPushButton* count = nullptr;
    QPushButton* read = nullptr;
    QTextEdit* listing = nullptr;
    QPushButton* clear = nullptr;
};

// The General tab's driver calls.
enum class GeneralOperation {
    GetOperatingMode,
    SetOperatingMode,
    GetApplicationStatus,
    SetApplicationStatus,
    GetDate,
    SetDate,
};

// The operation of the driver class behind each call, in the enum's order.
template <typename Driver> auto GeneralOperationOf(GeneralOperation operation)
{
    using Operation = bool (Driver::*)(const QString&, const QString&, QString&, QString&, bool&);
    const Operation operations[] = {
        &Driver::GetOperatingMode,     &Driver::SetOperatingMode, &Driver::GetApplicationStatus,
        &Driver::SetApplicationStatus, &Driver::GetDate,          &Driver::SetDate};
    return operations[static_cast<int>(operation)];
}

// How an editor's clock frame is built and read.
struct ClockConvention
{
    bool typedWeekday; // the weekday box takes a typed text (see BuildClockFrame)
    DateReading reading;
    DateNumbers numbers;
};

class GeneralTabEditor : public ProfileEditorWindow
{
    Q_OBJECT
public:
    ~GeneralTabEditor() override;

    platform::TabbedDialog* SSTab2;
    QPushButton *cmd_GET_OPERATING_MODE, *cmd_SET_OPERATING_MODE;
    QPushButton *cmd_GET_APPLICATIVE_STATUS, *cmd_SET_APPLICATIVE_STATUS;
    QGroupBox* frDateAndTime;
    QComboBox *cbo_Gen_Dat_Tim_DOW, *cbo_Gen_Dat_Tim_Day, *cbo_Gen_Dat_Tim_Month, *cbo_Gen_Dat_Tim_Year,
        *cbo_Gen_Dat_Tim_Hour, *cbo_Gen_Dat_Tim_Min;
    QLineEdit* Gen_Dat_Tim_Last_Read;
    QPushButton *cmd_GET_DATE, *cmd_SET_DATE, *cmd_SetNowTime;

protected:
    GeneralTabEditor(const ProfileEditorFamily& family, const ClockConvention& clock, QWidget* parent);

    // Builds the tab on its page: the operating-mode page (the editor's controls, then Read and
    // Set), the status page the same way, the clock page; wires the buttons and the clock boxes.
    using PageBuilder = std::function<void(QWidget* page)>;
    void BuildGeneral(QWidget* page, const PageBuilder& modeControls, const PageBuilder& statusControls);

    // One General call on the editor's driver, by ProfileEditorWindow::Call's convention.
    virtual bool CallGeneral(GeneralOperation operation, QString& xml, QString& error, vb::Err& err) = 0;
    // The Set requests; the empty text when a choice is missing, which text 20048 answers.
    virtual QString OperationModeRequest() const = 0;
    virtual QString ApplicationStatusRequest() const = 0;
    // The operating-mode controls from the module's profile.
    virtual void OperationModeUpdateInForm() = 0;
    // After an operating mode read or written is stored: the controls show the profile again.
    virtual void OperationModeRead(const QString& answer);
    virtual void OperationModeWritten();
    // A status read's answer, refused (ok false, with the error text) or not: its results-box
    // text, what the profile takes and what the controls show.
    virtual void ApplicationStatusRead(bool ok, const QString& xml, const QString& error, vb::Err& err) = 0;

    // A log page built on its page from its row.
    static LogPageControls BuildLogPage(QWidget* page, const LogPageRow& row);

    // The answer's dates to the module's profile, with the module's record.
    void StoreAnswer(const QString& xml);
    ClockBoxes Clock() const;
    // The day, month and year boxes put the weekday in step when they lose the focus.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The results box's rule, the pulse meters' too: a refusal is logged at once, an answer
    // only once it is taken; an answer the editor refuses is not logged as if taken.
    // The call, a refusal appended in form F1; true when the module took it.
    bool Exchange(GeneralOperation operation, QString& xml, vb::Err& err);
    // A Set's exchange; when it went through, form S1 and the answer stored.
    bool SendGeneral(GeneralOperation operation, QString& xml, vb::Err& err);

    void cmd_GET_OPERATING_MODE_Click();
    void cmd_SET_OPERATING_MODE_Click();
    void cmd_GET_APPLICATIVE_STATUS_Click();
    void cmd_SET_APPLICATIVE_STATUS_Click();
    void cmd_GET_DATE_Click();
    void cmd_SET_DATE_Click();
    void cmd_SetNowTime_Click();
    void VerifySetDayWeek();

    const ClockConvention m_clock;
};

} // namespace profiles
