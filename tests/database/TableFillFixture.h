#pragma once
// The database of a device writer's test, with what the tests of the wholesale fills read and
// write: another program's connection, an interchange row's descriptor, a script file and the
// civilities as stored.
#include "DeviceWriterFixture.h"

#include "model/clsXMLElement.h"
#include "support/FakeProgressDisplay.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace dbtest {

class TableFillTest : public dbtest::DeviceWriterTest
{
protected:
    // A statement on a connection of its own, as another program would run it.
    void OnTheSide(const QString& sql)
    {
        {
            QSqlDatabase side = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("side"));
            side.setDatabaseName(path);
            ASSERT_TRUE(side.open());
            QSqlQuery q(side);
            EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("side"));
    }

    static std::shared_ptr<clsXMLElement> Element(const QString& row, const QStringList& attributes,
                                                  const QStringList* elements)
    {
        auto e = std::make_shared<clsXMLElement>();
        e->strRowElementName = row;
        e->colAttributes = std::make_shared<XmlNameList>();
        for (const QString& name : attributes)
            e->colAttributes->Add(name, name);
        if (elements) {
            e->colElements = std::make_shared<XmlNameList>();
            for (const QString& name : *elements)
                e->colElements->Add(name, name);
        }
        return e;
    }

    QString Script(const QByteArray& content)
    {
        return testsupport::writeFile(testsupport::tempDir() + QStringLiteral("/script.sql"), content);
    }

    QStringList Civilities()
    {
        QStringList out;
        for (Recordset rs = Query(QStringLiteral("SELECT CIV_LIBELLE FROM CIVILITES ORDER BY CIV_ID"));
             !rs.Eof(); rs.MoveNext())
            out.append(rs.Fields(0).toString());
        return out;
    }

    testsupport::FakeProgressTreatment progress;
};

} // namespace dbtest
