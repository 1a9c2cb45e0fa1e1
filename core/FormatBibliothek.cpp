#include "core/FormatBibliothek.h"

#include "core/Modul.h"

namespace domv {

namespace {

// Stands in when the module cannot be loaded: every call fails with the reason.
class OhneBibliothek : public FormatBibliothek {
public:
    explicit OhneBibliothek(const QString& grund)
        : m_grund(QStringLiteral("Die Format-Bibliothek (ZIP-Archive, Word-, Excel- und XML-Dateien, QR-Codes) kann "
                                 "nicht geladen werden: ")
                  + grund)
    {
    }
    ArchivErgebnis archivSchreiben(const QString&, const QList<ArchivDatei>&, const ArchivFortschritt&) override
    {
        return fehler();
    }
    ArchivErgebnis archivHinzufuegen(const QString&, const QList<ArchivDatei>&, const ArchivFortschritt&) override
    {
        return fehler();
    }
    ArchivErgebnis archivInhalt(const QString&, QStringList& namen) override
    {
        namen.clear();
        return fehler();
    }
    ArchivErgebnis archivPruefen(const QString&, const QString&) override { return fehler(); }
    ArchivErgebnis archivLesen(const QString&, qint64, QList<std::pair<QString, QByteArray>>& inhalt) override
    {
        inhalt.clear();
        return fehler();
    }
    ArchivErgebnis archivEntpacken(const QString&, const QString&, const ArchivFortschritt&) override { return fehler(); }
    std::optional<QByteArray> zipSchreiben(const QList<std::pair<QString, QByteArray>>&, QString& grund) override
    {
        grund = m_grund;
        return std::nullopt;
    }
    std::unique_ptr<OffenesZip> zipOeffnen(const QByteArray&, QString& grund) override
    {
        grund = m_grund;
        return nullptr;
    }
    XmlDokument xmlLesen(const QByteArray&, bool) override
    {
        XmlDokument d;
        d.grund = m_grund;
        return d;
    }
    bool xlsxSchreiben(const QString&, const Arbeitsmappe&, QString& grund) override
    {
        grund = m_grund;
        return false;
    }
    std::optional<QRSymbol> qrSymbol(const QByteArray&, int, QString& grund) override
    {
        grund = m_grund;
        return std::nullopt;
    }
    XmlPruefung xmlSchemaPruefen(const QByteArray&, const QByteArray&, const QStringList&) override
    {
        return {false, false, 0, m_grund, {}};
    }

private:
    // No code of the archive library fits a library that is not there.
    ArchivErgebnis fehler() const { return {-1, m_grund}; }
    QString m_grund;
};

}

FormatBibliothek& formatBibliothekAus(const QString& datei)
{
    return *modulObjekt<FormatBibliothek>(datei, "domvFormatBibliothek",
                                          [](const QString& grund) { return new OhneBibliothek(grund); });
}

FormatBibliothek& formatBibliothek()
{
    // Loaded once and kept to the end of the process, as the libraries it brings.
    static FormatBibliothek& b = formatBibliothekAus(QStringLiteral("libdomv_formate.so"));
    return b;
}

}
