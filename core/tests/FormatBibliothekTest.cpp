// Without its module file the format library fails every operation with the
// loader's reason in German, and never reports success.
#include "core/FormatBibliothek.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace domv;

namespace {

TEST(FormatBibliothek, OhneModulScheitertJedeArbeitMitDemGrund)
{
    QTemporaryDir dir;
    const QString datei = dir.filePath(QStringLiteral("datei"));
    FormatBibliothek& b = formatBibliothekAus(QStringLiteral("libdomv_gibt_es_nicht.so"));
    const auto archiv = [](const ArchivErgebnis& r) { return std::pair{r.ok(), r.text}; };
    struct Fall {
        const char* name;
        std::function<std::pair<bool, QString>()> arbeit; // success, text
    };
    const Fall faelle[] = {
        {"archivSchreiben", [&] { return archiv(b.archivSchreiben(datei, {}, {})); }},
        {"archivHinzufuegen", [&] { return archiv(b.archivHinzufuegen(datei, {}, {})); }},
        {"archivInhalt",
         [&] {
             QStringList namen{QStringLiteral("alt")};
             const ArchivErgebnis r = b.archivInhalt(datei, namen);
             return std::pair{r.ok() || !namen.isEmpty(), r.text};
         }},
        {"archivPruefen", [&] { return archiv(b.archivPruefen(datei, dir.path())); }},
        {"archivLesen",
         [&] {
             QList<std::pair<QString, QByteArray>> inhalt{{QStringLiteral("alt"), "alt"}};
             const ArchivErgebnis r = b.archivLesen(datei, 1 << 20, inhalt);
             return std::pair{r.ok() || !inhalt.isEmpty(), r.text};
         }},
        {"archivEntpacken", [&] { return archiv(b.archivEntpacken(datei, dir.path(), {})); }},
        {"zipSchreiben",
         [&] {
             QString grund;
             const bool ok = b.zipSchreiben({{QStringLiteral("a.txt"), "a"}}, grund).has_value();
             return std::pair{ok, grund};
         }},
        {"zipOeffnen",
         [&] {
             QString grund;
             const bool ok = b.zipOeffnen("PK\5\6", grund) != nullptr;
             return std::pair{ok, grund};
         }},
        {"xmlLesen",
         [&] {
             const XmlDokument d = b.xmlLesen("<a/>", false);
             return std::pair{d.gelesen || !d.elemente.empty(), d.grund};
         }},
        {"xlsxSchreiben",
         [&] {
             QString grund;
             const bool ok = b.xlsxSchreiben(datei, {}, grund);
             return std::pair{ok, grund};
         }},
        {"qrSymbol",
         [&] {
             QString grund;
             const bool ok = b.qrSymbol("SPC", 0, grund).has_value();
             return std::pair{ok, grund};
         }},
        {"xmlSchemaPruefen",
         [&] {
             const XmlPruefung p = b.xmlSchemaPruefen("<a/>", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\"/>");
             return std::pair{p.geprueft || p.gueltig, p.text};
         }},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const auto [ok, text] = f.arbeit();
        EXPECT_FALSE(ok);
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Format-Bibliothek (ZIP-Archive, Word-, Excel- und XML-Dateien, "
                                                   "QR-Codes) kann nicht geladen werden: ")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("libdomv_gibt_es_nicht.so"))) << text.toStdString();
    }
    EXPECT_FALSE(QFile::exists(datei));
}

}
