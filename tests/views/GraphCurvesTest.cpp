// The curves the graphs build straight from the stored rows hold what the result lists that the
// data-log list reads give for the same module and period: each point's moment and value, input
// by input, in both languages and across a change of the clocks.
#include "GraphFixture.h"

#include "model/colSensors.h"
#include "platform/SystemLocale.h"
#include "platform/Vb.h"
#include "radio/clsCalden.h"
#include "radio/clsDatrix.h"
#include "radio/clsRivlo.h"
#include "views/frmGraph.h"

namespace graphtest {
namespace {

using mdlGlobalVars::PollFamily;

struct Point
{
    QDateTime at; // in UTC
    QVariant y;
    bool operator==(const Point& other) const { return at == other.at && y == other.y; }
};

std::ostream& operator<<(std::ostream& out, const Point& p)
{
    return out << p.at.toString(Qt::ISODateWithMs).toStdString() << " " << p.y.toString().toStdString();
}

QDateTime Moment(const QVariant& x)
{
    QDateTime at;
    EXPECT_TRUE(vb::CDate(x, at, nullptr)) << x.toString().toStdString();
    return at.toUTC();
}

// Input i's points out of the result lists: its sensor's results (a data logger's output, four
// letters on, the last character of the states of the input four letters before). A pulse meter's
// scaled values are the locale's texts of their numbers; the others are stored texts.
QList<Point> FromResults(const colSensors& sensors, int i, bool logic, bool scaled)
{
    const QString name(QChar(u'A' + (logic ? i % 4 : i)));
    QList<Point> points;
    for (const SensorRef& sensor : sensors.NewEnum()) {
        if (sensor->Name != name) continue;
        for (const auto& result : sensor->LoggedResultates->values()) {
            const QString& value = result->RES_VALEUR;
            double number = 0;
            if (scaled)
                EXPECT_TRUE(vb::CDbl(QVariant(value), number, nullptr)) << value.toStdString();
            else
                number = vb::Val(value);
            const QVariant y = !logic ? QVariant(number) : QVariant(i < 4 ? value.left(1) : value.right(1));
            points.append({Moment(QVariant(result->RES_SUFFIXE)), y});
        }
    }
    return points;
}

QList<Point> FromCurve(const colPoints& curve)
{
    QList<Point> points;
    for (const PointRef& point : curve.NewEnum())
        points.append({Moment(point->X()), point->Y()});
    return points;
}

class GraphCurves : public GraphTest
{
protected:
    // The curves of the reader over the days of the readings beside its result lists' own.
    void ExpectCurvesOfResults(const std::shared_ptr<EndModuleReader>& reader, int inputs, bool logic)
    {
        const QDateTime from(QDate(2009, 3, 1), QTime(0, 0));
        const QDateTime to(QDate(2009, 8, 1), QTime(0, 0));
        auto modules = std::make_shared<GraphReaders>();
        modules->Add(reader);
        frmGraph window;
        window.setModules(modules);
        window.setTypeModuleName(QStringLiteral("Calden"));
        window.Show();
        window.Graph().InitializeFunctions(from, to);
        const auto sensors = reader->LoadResults(from, to, 3);
        ASSERT_TRUE(sensors);
        const QList<CurveRef>& curves = window.Curves();
        ASSERT_EQ(curves.size(), inputs);
        int points = 0;
        for (int i = 0; i < inputs; ++i) {
            SCOPED_TRACE(i);
            const QList<Point> own = FromResults(*sensors, i, logic, reader->Family() == PollFamily::Rivlo);
            EXPECT_EQ(FromCurve(*curves.at(i)), own);
            points += int(own.size());
        }
        EXPECT_GT(points, inputs) << "readings on every input";
        EXPECT_TRUE(display.shown.isEmpty()) << Shown().join('\n').toStdString();
    }

    // Readings at odd seconds, two on a day the clocks change in Paris (29 March 2009, 02:00).
    void StoreReadings(const QStringList& inputs, const QStringList& values)
    {
        const QDateTime moments[] = {At(8, 0).addSecs(7), At(8, 10).addSecs(59), At(23, 59).addSecs(58),
                                     QDateTime(QDate(2009, 3, 29), QTime(1, 59, 31)),
                                     QDateTime(QDate(2009, 3, 29), QTime(3, 0, 1))};
        int n = 0;
        for (const QDateTime& at : moments)
            for (const QString& input : inputs)
                Store(1, input, at, values.at(n++ % values.size()));
    }

    void TearDown() override
    {
        platform::pinLocale(QStringLiteral("en_US"));
        GraphTest::TearDown();
    }
};

const char* const kLocales[][2] = {{"en_US", "UTC"}, {"fr_FR", "Europe/Paris"}, {"en_US", "Europe/Paris"}};

TEST_F(GraphCurves, APulseMeterCurvesHoldItsScaledResults)
{
    for (const auto& locale : kLocales) {
        SCOPED_TRACE(std::string(locale[0]) + " " + locale[1]);
        platform::pinLocale(QString::fromLatin1(locale[0]), locale[1]);
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        auto reader = ReaderOf<clsRivlo>(1, {"A", "B", "C"});
        SetCounters(*reader, 3);
        // A: 10, B: 0.3 (whose products need the rounding to 15 digits), C: 1
        SetPulseWeights(*reader, {{1, 7}, {3, 5}, {1, 6}});
        StoreReadings({"A", "B", "C"}, {"12", "0", "7", "1234567", "3", "41"});
        ExpectCurvesOfResults(reader, 3, false);
    }
}

TEST_F(GraphCurves, ATemperatureModuleCurvesHoldItsResults)
{
    for (const auto& locale : kLocales) {
        SCOPED_TRACE(std::string(locale[0]) + " " + locale[1]);
        platform::pinLocale(QString::fromLatin1(locale[0]), locale[1]);
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        StoreReadings({"A", "B"}, {"21.5", "-3.25", "19", "0.5", "22"});
        ExpectCurvesOfResults(ReaderOf<clsCalden>(1, {"A", "B"}), 2, false);
    }
}

TEST_F(GraphCurves, ADataLoggerCurvesHoldTheStatesOfItsResults)
{
    for (const auto& locale : kLocales) {
        SCOPED_TRACE(std::string(locale[0]) + " " + locale[1]);
        platform::pinLocale(QString::fromLatin1(locale[0]), locale[1]);
        Exec(QStringLiteral("DELETE FROM RESULTATS"));
        // Plain states on A and B, and packed states of all four inputs on A.
        StoreReadings({"A", "B"}, {"01", "10", "L_5A", "11", "L_C3", "00", "L_0F"});
        ExpectCurvesOfResults(ReaderOf<clsDatrix>(1, {"A", "B", "C", "D", "E", "F", "G", "H"}), 8, true);
    }
}

} // namespace
} // namespace graphtest
