// The entry point of the format library (libdomv_formate), loaded on first use.
#include "core/plugin/FormatModul.h"

namespace domv::formatmodul {
namespace {

class Modul : public FormatBibliothek {
public:
    ArchivErgebnis archivSchreiben(const QString& ziel, const QList<ArchivDatei>& dateien,
                                   const ArchivFortschritt& fortschritt) override
    {
        return formatmodul::archivSchreiben(ziel, dateien, fortschritt);
    }
    ArchivErgebnis archivHinzufuegen(const QString& ziel, const QList<ArchivDatei>& dateien,
                                     const ArchivFortschritt& fortschritt) override
    {
        return formatmodul::archivHinzufuegen(ziel, dateien, fortschritt);
    }
    ArchivErgebnis archivInhalt(const QString& archiv, QStringList& namen) override
    {
        return formatmodul::archivInhalt(archiv, namen);
    }
    ArchivErgebnis archivPruefen(const QString& archiv, const QString& ordner) override
    {
        return formatmodul::archivPruefen(archiv, ordner);
    }
    ArchivErgebnis archivLesen(const QString& archiv, qint64 hoechstens, QList<std::pair<QString, QByteArray>>& inhalt) override
    {
        return formatmodul::archivLesen(archiv, hoechstens, inhalt);
    }
    ArchivErgebnis archivEntpacken(const QString& archiv, const QString& ordner,
                                   const ArchivFortschritt& fortschritt) override
    {
        return formatmodul::archivEntpacken(archiv, ordner, fortschritt);
    }
    std::optional<QByteArray> zipSchreiben(const QList<std::pair<QString, QByteArray>>& eintraege, QString&) override
    {
        return formatmodul::zipSchreiben(eintraege);
    }
    std::unique_ptr<OffenesZip> zipOeffnen(const QByteArray& daten, QString&) override
    {
        return formatmodul::zipOeffnen(daten);
    }
    XmlDokument xmlLesen(const QByteArray& dokument, bool nurWurzel) override
    {
        return formatmodul::xmlLesen(dokument, nurWurzel);
    }
    bool xlsxSchreiben(const QString& datei, const Arbeitsmappe& mappe, QString& grund) override
    {
        return formatmodul::xlsxSchreiben(datei, mappe, grund);
    }
    std::optional<QRSymbol> qrSymbol(const QByteArray& daten, int mindestVersion, QString& grund) override
    {
        return formatmodul::qrSymbol(daten, mindestVersion, grund);
    }
    XmlPruefung xmlSchemaPruefen(const QByteArray& dokument, const QByteArray& schema, const QStringList& pfade) override
    {
        return formatmodul::xmlSchemaPruefen(dokument, schema, pfade);
    }
};

}
}

extern "C" Q_DECL_EXPORT domv::FormatBibliothek* domvFormatBibliothek()
{
    static domv::formatmodul::Modul modul;
    return &modul;
}
