// The frame engine over the edition files, beside references measured in the same run:
// - the decoding of the answers of every get command against slicing the same answers into the
//   same raw values at offsets computed once;
// - one described command run from start to end (description file, request, zero-latency modem,
//   log, decoding, as the readers call it) against libxml2's own parse of the same file.
//
//   bench_frame_engine [benchmark options]
//
// The answers come from a module whose memory holds known values; every command must run and
// every answer decode without an error window or prompt before anything is measured.
#include "../tests/frames/FrameAnswerComposer.h"
#include "BenchPaths.h"
#include "BenchSupport.h"

#include "core/ErrorDisplay.h"
#include "core/colErreurs.h"
#include "frames/FrameDescription.h"
#include "frames/FrameModem.h"
#include "frames/mdlKEPLDecoding.h"
#include "frames/mdlKEPLDictionaries.h"
#include "frames/mdlKEPLExecute.h"
#include "model/colFields.h"
#include "model/mdlKEPL.h"
#include "platform/OrderedDictionary.h"
#include "platform/PromptService.h"
#include "radio/FrameEngine.h"

#include <QApplication>
#include <QHash>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <vector>

namespace {

// Nothing may be shown while the engine is measured.
int g_shown = 0;

// Turns an error window into a count in g_shown and a line on stderr, so that the run goes on
// without a user. main reads the count before measuring and again at the end, and a count above
// zero makes the exit code 1.
class CountingErrors : public ErrorDisplay
{
public:
    void DisplayErrors(colErreurs& errors) override
    {
        ++g_shown;
        std::fprintf(stderr, "error window: %s\n", qUtf8Printable(errors.GetString()));
    }
};

// Answers each prompt at once, so that no dialog can block a measurement. Calls that would open
// something raise g_shown; the two clipboard calls do not, as they show nothing.
class CountingPrompts : public platform::PromptService
{
public:
    int MsgBox(const QString& prompt, int, const QString&) override
    {
        ++g_shown;
        std::fprintf(stderr, "message: %s\n", qUtf8Printable(prompt));
        return platform::vbOK;
    }
    bool InputBox(const QString&, const QString&, const QString&, QString&) override
    {
        // The comma raises the count first and then yields false, as a cancelled dialog would; the
        // output string keeps what the caller put in it. The file and color dialogs below work the
        // same way.
        return ++g_shown, false;
    }
    bool GetOpenFileName(const platform::FileDialogRequest&, QString&) override { return ++g_shown, false; }
    bool GetSaveFileName(const platform::FileDialogRequest&, QString&) override { return ++g_shown, false; }
    bool ChooseColor(quint32, quint32&) override { return ++g_shown, false; }
    void SetClipboardText(const QString&) override {}
    QString ClipboardText() override { return QString(); }
    int ShowModal(QWidget*) override { return ++g_shown, 0; }
};

// The module: its fields, what it holds, and the answers it gives at once.
class BenchModule : public FrameCommandObject, public FrameModem
{
public:
    QString m_address;
    QString m_path;
    // The fields that get requests are composed from, and that decodeAnswer hands to the decoder.
    std::shared_ptr<colFields> m_fields;
    // A copy of m_fields filled with known values. The prepared answers are composed from it, and
    // set commands take the values they send from it.
    std::shared_ptr<colFields> m_memory;
    QHash<QString, QString> answers; // request frame to answer frame

    QString address() const override { return m_address; }
    QString ConfigXML_Path() const override { return m_path; }
    QString CheminRepeteurs() const override { return QString(); }
    std::shared_ptr<colFields> Fields() const override { return m_fields; }
    void setFields(const std::shared_ptr<colFields>& fields) override { m_fields = fields; }
    bool isNBX2() const override { return mdlKEPL::isNBX2(m_address); }

    ModemCall SetModemTiming(qint32) override { return {}; }
    ModemCall SetModemSwitch(qint32) override { return {}; }
    ModemCall RadioExchange(const QString&, const QString& frame, const QString&, qint32) override
    {
        // The lookup stands in for the whole radio exchange. The frame must equal a prepared
        // request character for character; for an unknown one QHash::value gives an empty answer.
        return {answers.value(frame), QString(), {}};
    }
    ModemCall RadioExchangeMultiFrame(const QString& a, const QString& f, const QString& p, qint32 t) override
    {
        return RadioExchange(a, f, p, t);
    }
    ModemCall RadioExchangeDirect(const QString& a, const QString& f, const QString& p, qint32 t) override
    {
        return RadioExchange(a, f, p, t);
    }
    ModemCall RadioExchangeEcho(const QString& a, const QString& f, const QString& p, qint32 t, qint32,
                                bool) override
    {
        return RadioExchange(a, f, p, t);
    }
};

// One command of a description file with everything worked out beforehand, so that the measured
// loops compose neither expected requests nor answers.
struct Command
{
    QString name;
    bool set = false;
    int keyBytes = 1;
    QString request;
    QString answer;
    // Position and length of each raw value within answer, filled by ComposeAnswer; the slicing
    // reference cuts the answer at these places.
    QList<frametest::AnswerPiece> pieces;
    // Shared, so the copy of the Command kept in the edition points to the same dictionary that
    // its request was composed with.
    std::shared_ptr<platform::OrderedDictionary> parameters;
};

// One description file and the module that answers for it. The module sits behind a unique_ptr, so
// the raw pointer given to FrameModemSeam does not depend on where the Edition lies in g_editions.
struct Edition
{
    QString file;
    QString address;
    FrameDescriptionRef description;
    std::unique_ptr<BenchModule> module;
    std::vector<Command> commands;
};

std::vector<Edition> g_editions;
// Nanoseconds and runs of each measure, by name.
std::map<std::string, std::pair<double, double>> g_totals;

// Adds to the totals instead of replacing them, because Google Benchmark may call a benchmark
// function several times while it settles the number of iterations.
void account(const std::string& name, double ns, double runs)
{
    g_totals[name].first += ns;
    g_totals[name].second += runs;
}

// Mean time of one unit, such as one answer or one command. A name that was not measured, for
// instance because a benchmark filter left it out, gives 0, and main then leaves out its result
// line.
double nsPer(const std::string& name)
{
    const auto& total = g_totals[name];
    return total.second > 0 ? total.first / total.second : 0;
}

// Builds the module first and then each command with its request and answer, since both are
// composed from the module's fields and memory. Returns false only when the description does not
// load.
bool prepare(Edition& edition)
{
    edition.description = frames::LoadFrameDescription(edition.file);
    if (!edition.description) return false;
    const platform::XmlNode& root = edition.description->root;
    const auto texts = mdlKEPL::GetXmlDescriptions(root);
    const auto enumerations = mdlKEPL::getXMLEnumerations(root, texts);
    edition.module = std::make_unique<BenchModule>();
    BenchModule& module = *edition.module;
    module.m_address = edition.address;
    module.m_path = edition.file;
    module.m_fields = mdlKEPL::getFieldsXMLDictionary(root, QStringLiteral("pulse"), enumerations, texts);
    // Must come before the copy on the next line, so that the fields and the module's memory start
    // with the same counter number.
    module.m_fields->Item(QStringLiteral("NbCounters"))->setValue(QStringLiteral("11"));
    module.m_memory = mdlKEPL::CloneFieldsCollection(module.m_fields);
    frametest::FillModuleMemory(*module.m_memory, root, 5);

    for (const platform::XmlNode& element : root.selectNodes(QStringLiteral("properties/*"))) {
        Command command;
        command.name = element.getAttribute(QStringLiteral("id"));
        // The first three letters of the id decide, whatever their case; any command that does not
        // start with "set" is treated as a get command.
        command.set = command.name.left(3).toLower() == QLatin1String("set");
        // The prefix is hexadecimal text with two digits a byte, so a prefix of four characters
        // gives 2 key bytes.
        command.keyBytes =
            int(element.selectSingleNode(QStringLiteral("receive/@prefix")).nodeValue().size() / 2);
        command.parameters = std::make_shared<platform::OrderedDictionary>();
        // Each argument gets a filler value of the digit 3, two digits a byte: a size of 2 gives
        // "3333".
        for (const platform::XmlNode& arg : element.selectNodes(QStringLiteral("receive/args/arg")))
            command.parameters->Add(
                arg.getAttribute(QStringLiteral("ID")),
                QString(2 * arg.getAttribute(QStringLiteral("size")).toInt(), QLatin1Char('3')));
        // workingFields makes the same choice between memory and fields. The two must agree, or
        // Execute would build a request that is not among the module's answers.
        const colFields& source = command.set ? *module.m_memory : *module.m_fields;
        command.request = frametest::ExpectedRequest(root, command.name, source, command.parameters.get(),
                                                     command.set, module.m_address);
        command.answer = frametest::ComposeAnswer(root, command.request, command.keyBytes, *module.m_memory,
                                                  module.m_address, &command.pieces);
        // Requests are the keys, so if two commands had the same request, the later answer would
        // replace the earlier one.
        module.answers.insert(command.request, command.answer);
        edition.commands.push_back(command);
    }
    return true;
}

// Gives every run its own copy to work on, so that one run does not hand its changed collection to
// the next. The copying is part of the time measured for Execute.
std::shared_ptr<colFields> workingFields(const BenchModule& module, const Command& command)
{
    return mdlKEPL::CloneFieldsCollection(command.set ? module.m_memory : module.m_fields);
}

// Runs the whole path through Execute. The edition's own module must be installed in
// FrameModemSeam beforehand, because the other edition's module holds answers to its own requests.
// The values and the error text are dropped; only success is reported.
bool runCommand(Edition& edition, const Command& command)
{
    auto working = workingFields(*edition.module, command);
    QString errorText;
    FrameValueList values;
    return mdlKEPL::Execute(*edition.module, command.name, working, command.parameters.get(), errorText,
                            command.set ? 1 : 0, values, nullptr, quint8(command.keyBytes), QString(),
                            QString());
}

// Decodes the prepared answer directly, without building a request or going through the modem. The
// key is the start of the request, two characters a byte: with keyBytes 1 it is the first two
// characters. The module's own m_fields are passed, not a copy as in runCommand.
bool decodeAnswer(Edition& edition, const Command& command)
{
    FrameValueList values;
    return mdlKEPL::UpdateFieldsFromModuleResponse(edition.description->root, command.answer,
                                                   command.request.left(2 * command.keyBytes),
                                                   *edition.module, edition.module->m_fields, nullptr, values,
                                                   quint8(command.keyBytes), edition.module->m_address);
}

// Times each call of work with its own clock and reports it both to Google Benchmark and to
// g_totals. perRun is how many answers, commands or files one call handles, so that nsPer gives
// the time of a single one.
template <typename Work>
void timed(benchmark::State& state, const std::string& name, double perRun, Work work)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const double ns =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        // The library expects seconds: 2,000,000 ns are passed as 0.002.
        state.SetIterationTime(ns / 1e9);
        account(name, ns, perRun);
    }
    state.SetItemsProcessed(state.iterations() * qint64(perRun));
}

// Counts the get commands of both editions by adding each negated flag as 0 or 1. Decoding and
// slicing both use this as their divisor, which makes their times per answer comparable.
int getAnswers()
{
    int count = 0;
    for (const Edition& edition : g_editions)
        for (const Command& command : edition.commands)
            count += !command.set;
    return count;
}

void BM_DecodeGetAnswers(benchmark::State& state)
{
    timed(state, "decode", getAnswers(), [] {
        for (Edition& edition : g_editions)
            for (const Command& command : edition.commands)
                if (!command.set) benchmark::DoNotOptimize(decodeAnswer(edition, command));
    });
}

void BM_SliceGetAnswers(benchmark::State& state)
{
    // Allocated once outside the timed part, so that growing the vector does not count against the
    // reference.
    std::vector<QString> raw(512);
    timed(state, "slice", getAnswers(), [&] {
        for (const Edition& edition : g_editions)
            for (const Command& command : edition.commands) {
                if (command.set) continue;
                std::size_t i = 0;
                // The index starts again at 0 for each answer and wraps at 512: a piece with index
                // 512 would overwrite slot 0 instead of running past the end.
                for (const frametest::AnswerPiece& piece : command.pieces)
                    raw[i++ % raw.size()] = command.answer.mid(piece.position, piece.length);
                benchmark::DoNotOptimize(raw.data());
            }
    });
}

void BM_ExecuteCommands(benchmark::State& state, int editionIndex)
{
    Edition& edition = g_editions.at(std::size_t(editionIndex));
    // main builds the same text, such as "execute rivloKEPL.xml", to look the total up, so both
    // places must change together.
    const std::string name = "execute " + edition.file.section(QLatin1Char('/'), -1).toStdString();
    timed(state, name, double(edition.commands.size()), [&] {
        for (const Command& command : edition.commands)
            benchmark::DoNotOptimize(runCommand(edition, command));
    });
}

void BM_Libxml2Parse(benchmark::State& state, int editionIndex)
{
    const Edition& edition = g_editions.at(std::size_t(editionIndex));
    const QByteArray path = edition.file.toLocal8Bit();
    const std::string name = "parse " + edition.file.section(QLatin1Char('/'), -1).toStdString();
    timed(state, name, 1, [&] {
        // XML_PARSE_NONET forbids network access and XML_PARSE_NOBLANKS drops blank text nodes.
        // The file is opened and read again in every iteration, and freeing the tree is timed too.
        xmlDocPtr document = xmlReadFile(path.constData(), nullptr, XML_PARSE_NONET | XML_PARSE_NOBLANKS);
        benchmark::DoNotOptimize(document);
        xmlFreeDoc(document);
    });
}

// Where one command's time goes, measured apart for the report of a miss.
void reportParts(Edition& edition)
{
    constexpr int kRuns = 200;
    double clone = 0, decode = 0, whole = 0;
    for (int run = 0; run < kRuns; ++run)
        for (const Command& command : edition.commands) {
            auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(workingFields(*edition.module, command));
            auto middle = std::chrono::steady_clock::now();
            // A set command adds next to nothing here but still counts in n, so the printed
            // decoding time is a mean over all commands, not over the get commands alone.
            if (!command.set) benchmark::DoNotOptimize(decodeAnswer(edition, command));
            auto end = std::chrono::steady_clock::now();
            // Copies the fields and decodes once more inside Execute, so the two times taken
            // before are shares of this one and not additions to it.
            benchmark::DoNotOptimize(runCommand(edition, command));
            auto last = std::chrono::steady_clock::now();
            clone += std::chrono::duration<double, std::micro>(middle - start).count();
            decode += std::chrono::duration<double, std::micro>(end - middle).count();
            whole += std::chrono::duration<double, std::micro>(last - end).count();
        }
    const double n = double(kRuns) * double(edition.commands.size());
    std::printf("  where it goes: %.1f us a command, of which copying the fields %.1f us and decoding the "
                "answer %.1f us\n",
                whole / n, clone / n, decode / n);
}

} // namespace

int main(int argc, char** argv)
{
    return benchsupport::Run(argc, argv, {"bench_frame_engine", "", 0, 0}, [](const QStringList&) -> int {
        CountingErrors errors;
        CountingPrompts prompts;
        // Both seams are filled before the descriptions load, so that a window raised during
        // preparation is counted as well.
        ErrorDisplaySeam::install(&errors);
        platform::setPromptService(&prompts);

        const QString data = benchsupport::builtSourceDir() + QStringLiteral("/data/frames/");
        g_editions.resize(2);
        g_editions[0].file = data + QStringLiteral("rivloKEPL.xml");
        g_editions[0].address = QStringLiteral("005000000001");
        g_editions[1].file = data + QStringLiteral("rivloNBX2.xml");
        g_editions[1].address = QStringLiteral("006000000001");
        for (Edition& edition : g_editions) {
            if (!prepare(edition)) {
                std::fprintf(stderr, "bench_frame_engine: %s does not load\n", qUtf8Printable(edition.file));
                return 1;
            }
            // Each edition is checked with its own module installed; the loop leaves the last
            // edition's module in place.
            FrameModemSeam::install(edition.module.get());
            for (const Command& command : edition.commands)
                if (!runCommand(edition, command) || (!command.set && !decodeAnswer(edition, command))) {
                    std::fprintf(stderr, "bench_frame_engine: %s of %s does not run\n",
                                 qUtf8Printable(command.name), qUtf8Printable(edition.file));
                    return 1;
                }
        }
        // A command can report success and still have shown a window, so the count is checked
        // apart from the results.
        if (g_shown > 0) return 1;

        benchsupport::RegisterManual("DecodeGetAnswers", BM_DecodeGetAnswers, 1, benchmark::kNanosecond);
        benchsupport::RegisterManual("SliceGetAnswers", BM_SliceGetAnswers, 1, benchmark::kNanosecond);
        for (int i = 0; i < int(g_editions.size()); ++i) {
            const std::string file =
                g_editions[std::size_t(i)].file.section(QLatin1Char('/'), -1).toStdString();
            benchsupport::RegisterManual(
                "ExecuteCommands/" + file,
                [i](benchmark::State& state) {
                    // Installed when the benchmark runs, not when it is registered: registration
                    // ends before the first benchmark starts, so installing there would leave the
                    // last edition's module in place for both.
                    FrameModemSeam::install(g_editions[std::size_t(i)].module.get());
                    BM_ExecuteCommands(state, i);
                },
                1, benchmark::kNanosecond);
            benchsupport::RegisterManual(
                "Libxml2Parse/" + file, [i](benchmark::State& state) { BM_Libxml2Parse(state, i); }, 1,
                benchmark::kNanosecond);
        }
        benchsupport::RunBenchmarks();

        const double decode = nsPer("decode"), slice = nsPer("slice");
        // The rates come from the times per answer: 500 ns give 1e9 / 500 = 2,000,000 answers a
        // second.
        if (decode > 0 && slice > 0)
            std::printf(
                "decode: %.0f answers/s, slicing reference: %.0f answers/s, ratio: %.1f (%d get answers)\n",
                1e9 / decode, 1e9 / slice, decode / slice, getAnswers());
        for (Edition& edition : g_editions) {
            const std::string file = edition.file.section(QLatin1Char('/'), -1).toStdString();
            const double execute = nsPer("execute " + file), parse = nsPer("parse " + file);
            if (execute <= 0 || parse <= 0) continue;
            // Compares one command with one parse of the whole file: 30 us a command against 12 us
            // a parse gives 2.50.
            const double ratio = execute / parse;
            std::printf(
                "%s: Execute %.1f us a command (%zu commands), libxml2 parse %.1f us, ratio %.2f (aim: 3)\n",
                file.c_str(), execute / 1000, edition.commands.size(), parse / 1000, ratio);
            if (ratio > 3) {
                // The benchmarks may have left the other edition's module installed, and
                // reportParts runs commands again.
                FrameModemSeam::install(edition.module.get());
                reportParts(edition);
            }
        }
        // The seams point to objects local to this function, so they are emptied before those
        // objects are destroyed.
        ErrorDisplaySeam::install(nullptr);
        platform::setPromptService(nullptr);
        FrameModemSeam::install(nullptr);
        if (g_shown > 0)
            std::fprintf(stderr, "bench_frame_engine: %d windows or prompts during the run\n", g_shown);
        // Only windows and prompts decide the exit code here; a ratio above the aim is printed but
        // does not fail the run.
        return g_shown > 0 ? 1 : 0;
    });
}
