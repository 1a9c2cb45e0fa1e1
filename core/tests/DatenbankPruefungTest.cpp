// The check of a database file of this PC in the helper program: it finds a
// sound file sound and a damaged one damaged with a German reason, counts a
// helper that crashes or hangs as damage, and leaves the file as it was, down to
// the state that lets the next start skip the check.
#include "core/DatenbankPruefung.h"
#include "core/schema/Schemastand.h"
#include "core/testing/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace domv;

TEST(DatenbankPruefung, FindsDamageInItsOwnProcessAndLeavesTheFileAsItWas)
{
    using B = DatenbankPruefung::Befund;
    struct Fall {
        const char* was;
        std::function<void(const QString&)> beschaedigen;
        const char* pruefung; // DOMVIRA_TEST_PRUEFUNG of the helper
        B::Ergebnis ergebnis;
        const char* grund;
    };
    const Fall faelle[] = {
        {"sound", {}, nullptr, B::Gesund, ""},
        {"cut to half", [](const QString& f) { QFile::resize(f, QFileInfo(f).size() / 2 / 8192 * 8192); }, nullptr,
         B::Beschaedigt, "Die Datei ist kürzer als die Datenbank"},
        {"a zeroed header page",
         [](const QString& f) {
             QFile d(f);
             d.open(QIODevice::ReadWrite);
             d.write(QByteArray(8192, '\0'));
         },
         nullptr, B::Beschaedigt, "Die Datei ist keine lesbare Datenbank"},
        {"a helper that crashes", {}, "absturz", B::Beschaedigt, "Die Prüfung der Datenbankseiten brach ab"},
        {"a helper that hangs", {}, "haengen", B::Beschaedigt, "Die Prüfung der Datenbankseiten kam nach 2 Sekunden zu keinem Ende"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        QTemporaryDir dir;
        const QString datei = test::copyTemplate(dir.path(), QStringLiteral("domvira2011.fdb"));
        if (f.beschaedigen)
            f.beschaedigen(datei);
        if (f.pruefung) {
            qputenv("DOMVIRA_TEST_PRUEFUNG", f.pruefung);
            qputenv("DOMVIRA_TEST_PRUEFUNG_FRIST", "2000");
        }
        const QString stand = schema::fileState(datei);
        const B b = DatenbankPruefung::pruefen(datei, DatenbankPruefung::Art::Haupt, {});
        qunsetenv("DOMVIRA_TEST_PRUEFUNG");
        qunsetenv("DOMVIRA_TEST_PRUEFUNG_FRIST");
        EXPECT_EQ(b.ergebnis, f.ergebnis) << b.grund.toStdString();
        EXPECT_TRUE(*f.grund ? b.grund.startsWith(QString::fromUtf8(f.grund)) : b.grund.isEmpty()) << b.grund.toStdString();
        EXPECT_EQ(schema::fileState(datei), stand) << "the file was written";
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("domvira2011.fdb")}) << "the copy stayed";
    }
}
