#include "core/Voreinstellungen.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/TVars.h"

namespace domv {

namespace {
const QString kV = QStringLiteral("Voreinstellungen");

// A number as the program's files keep it: decimal comma.
QString zahlText(double v)
{
    return QString::number(v, 'g', 15).replace(u'.', u',');
}

void exportLaden(const IniFile& ini, const QString& section, const QString& standardOrdner, ExportZiel& ziel)
{
    ziel.Ordner = ini.readString(section, QStringLiteral("Ordner"), standardOrdner);
    ziel.Programm = ini.readString(section, QStringLiteral("Programm"));
    ziel.Start = ini.readBool(section, QStringLiteral("Start"), false);
}

void exportSpeichern(IniFile& ini, const QString& section, const ExportZiel& ziel)
{
    ini.writeString(section, QStringLiteral("Ordner"), ziel.Ordner);
    ini.writeString(section, QStringLiteral("Programm"), ziel.Programm);
    ini.writeBool(section, QStringLiteral("Start"), ziel.Start);
}
}

QStringList Voreinstellungen::suchMonateListe()
{
    return {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("6"),
            QStringLiteral("9"), QStringLiteral("12"), QStringLiteral("24"), QStringLiteral("36")};
}

int Voreinstellungen::suchMonate(int index)
{
    const QStringList l = suchMonateListe();
    return l.value(index >= 0 && index < l.size() ? index : 2).toInt();
}

QString Voreinstellungen::trennzeichen(const QString& gespeichert)
{
    return gespeichert == u";" ? QStringLiteral(";") : QStringLiteral(",");
}

void Voreinstellungen::laden(const IniFile& ini, const QString& programmOrdner)
{
    ZahlscheinQR = ini.readBool(kV, QStringLiteral("ZahlscheinQR"), true);
    ZahlscheinOrange = ini.readBool(kV, QStringLiteral("ZahlscheinOrange"), true);
    ZahlscheinBetrag = ini.readBool(kV, QStringLiteral("ZahlscheinBetrag"), true);
    ZahlscheinLOC = ini.readBool(kV, QStringLiteral("ZahlscheinLOC"), false);
    Lieferanten = ini.readBool(kV, QStringLiteral("Lieferanten"), false);
    LiefObj = ini.readBool(kV, QStringLiteral("LiefObj"), false);
    Terminfenster = ini.readBool(kV, QStringLiteral("Terminfenster"), false);
    TermineOutlook = ini.readBool(kV, QStringLiteral("TermineOutlook"), false);
    BuchAutoBel = ini.readBool(kV, QStringLiteral("Buch-Auto-BEL"), true);
    MahnungAlt = ini.readBool(kV, QStringLiteral("MahnungAlt"), false);
    BuchText = ini.readBool(kV, QStringLiteral("Buch-Text"), false);
    BuchDatum = ini.readBool(kV, QStringLiteral("Buch-Datum"), false);
    KauszugNr = ini.readBool(kV, QStringLiteral("KauszugNr"), false);
    BSollText = ini.readString(kV, QStringLiteral("BSOLLTEXT"), QStringLiteral("Miete"));
    ESollText = ini.readString(kV, QStringLiteral("ESOLLTEXT"), QStringLiteral("Hausgeld"));
    MAW = ini.readFloat(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), 2.0);
    LastschKey = ini.readInteger(kV, QStringLiteral("LASTSCHKEY"), 1);
    if (LastschKey < 0 || LastschKey > 2)
        LastschKey = 1;
    ClearBuchMask = ini.readBool(kV, QStringLiteral("ClearBuchMask"), false);
    BuchWarnDatum = ini.readBool(kV, QStringLiteral("BuchWarnDatum"), true);
    BackupTage = ini.readInteger(kV, QStringLiteral("BackupTage"), 3);

    const QString export_ = programmOrdner + QStringLiteral("Export/");
    exportLaden(ini, QStringLiteral("HTML-Export"), export_, Html);
    exportLaden(ini, QStringLiteral("CSV-Export"), export_, Csv);
    CsvTrennz = trennzeichen(ini.readString(QStringLiteral("CSV-Export"), QStringLiteral("Trennz"), QStringLiteral(";")));
    exportLaden(ini, QStringLiteral("ASCII-Export"), export_, Ascii);
    exportLaden(ini, QStringLiteral("QIF-Export"), export_, Qif);

    BarEinAus = ini.readBool(kV, QStringLiteral("CheckBoxBarEinAus"), false);
    BelegSUEB = ini.readBool(kV, QStringLiteral("CheckBoxBelegSUEB"), false);
    SuchMonateIndex = ini.readInteger(kV, QStringLiteral("SUCHMONATE"), 2);
    if (SuchMonateIndex < 0 || SuchMonateIndex >= suchMonateListe().size())
        SuchMonateIndex = 2;
    TextvIntern = ini.readBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), true);
    TextvPfad = ini.readString(QStringLiteral("TEXTV"), QStringLiteral("PFAD"));
    Druckrand = ini.readFloat(kV, QStringLiteral("Druckrand"), 0.0);
    DruckrandLinks = ini.readFloat(kV, QStringLiteral("DruckrandLinks"), 0.0);
}

void Voreinstellungen::speichern(IniFile& ini, const TVars& vars, const QString& nachweisPfad) const
{
    ini.writeBool(kV, QStringLiteral("ZahlscheinQR"), ZahlscheinQR);
    ini.writeBool(kV, QStringLiteral("ZahlscheinOrange"), ZahlscheinOrange);
    ini.writeBool(kV, QStringLiteral("Lieferanten"), Lieferanten);
    ini.writeBool(kV, QStringLiteral("LiefObj"), LiefObj);
    ini.writeBool(kV, QStringLiteral("ZahlscheinBetrag"), ZahlscheinBetrag);
    ini.writeBool(kV, QStringLiteral("ZahlscheinLOC"), ZahlscheinLOC);
    ini.writeBool(kV, QStringLiteral("Terminfenster"), Terminfenster);
    ini.writeBool(kV, QStringLiteral("TermineOutlook"), TermineOutlook);
    ini.writeBool(kV, QStringLiteral("Buch-Auto-BEL"), BuchAutoBel);
    ini.writeBool(kV, QStringLiteral("MahnungAlt"), MahnungAlt);
    ini.writeBool(kV, QStringLiteral("Buch-Text"), BuchText);
    ini.writeBool(kV, QStringLiteral("Buch-Datum"), BuchDatum);
    ini.writeBool(kV, QStringLiteral("KauszugNr"), KauszugNr);
    ini.writeString(kV, QStringLiteral("BSOLLTEXT"), BSollText);
    ini.writeString(kV, QStringLiteral("ESOLLTEXT"), ESollText);
    ini.writeInteger(kV, QStringLiteral("SUCHMONATE"), SuchMonateIndex);
    ini.writeBool(kV, QStringLiteral("BuchWarnDatum"), BuchWarnDatum);
    ini.writeBool(kV, QStringLiteral("ClearBuchMask"), ClearBuchMask);
    ini.writeString(kV, QStringLiteral("Druckrand"), zahlText(Druckrand));
    ini.writeString(kV, QStringLiteral("DruckrandLinks"), zahlText(DruckrandLinks));
    ini.writeBool(kV, QStringLiteral("CheckBoxBarEinAus"), BarEinAus);
    ini.writeBool(kV, QStringLiteral("CheckBoxBelegSUEB"), BelegSUEB);
    ini.writeBool(kV, QStringLiteral("TAPITelefonie"), vars.TapiAktiv);
    ini.writeBool(kV, QStringLiteral("TAPIAmtsvorwahl"), vars.TAPIAmtsvorwahl);
    ini.writeInteger(kV, QStringLiteral("TAPIAmtsvorwahlNR"), vars.TAPIAmtsvorwahlNR);
    ini.writeInteger(kV, QStringLiteral("TAPITreiber"), vars.TAPITreiber);
    ini.writeInteger(kV, QStringLiteral("TAPITelefon"), vars.TAPITelefon);
    ini.writeInteger(kV, QStringLiteral("TAPISteuerport"), vars.TAPISteuerport);
    ini.writeString(QStringLiteral("MAWagnis"), QStringLiteral("MAW"), zahlText(MAW));
    ini.writeInteger(kV, QStringLiteral("LASTSCHKEY"), LastschKey);
    exportSpeichern(ini, QStringLiteral("HTML-Export"), Html);
    exportSpeichern(ini, QStringLiteral("CSV-Export"), Csv);
    ini.writeString(QStringLiteral("CSV-Export"), QStringLiteral("Trennz"), CsvTrennz);
    exportSpeichern(ini, QStringLiteral("ASCII-Export"), Ascii);
    exportSpeichern(ini, QStringLiteral("QIF-Export"), Qif);
    ini.writeBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), TextvIntern);
    ini.writeString(QStringLiteral("TEXTV"), QStringLiteral("PFAD"), TextvPfad);
    ini.writeString(kV, QStringLiteral("NACHWEISPFAD"), nachweisPfad);
    ini.writeInteger(kV, QStringLiteral("BackupTage"), BackupTage);
}

void Voreinstellungen::inGlobalenZustand(TVars& vars) const
{
    vars.BuchWarnDatum = BuchWarnDatum;
    vars.ClearBuchMask = ClearBuchMask;
    vars.TermineOutlook = false; // no Outlook on this platform: appointments stay in the CRM
    vars.SuchMonate = suchMonate(SuchMonateIndex);
    vars.BackupTage = BackupTage;
    vars.NurObjektLieferanten = LiefObj;
    vars.TextvIntern = TextvIntern;
}

Voreinstellungen& voreinstellungen()
{
    static Voreinstellungen v;
    return v;
}

bool VoreinstellungenBearbeiten(int seite, int tab, const QString& caption)
{
    CommandCall call;
    call.modus = seite;
    call.typ = tab;
    return CommandRegistry::instance().run(QStringLiteral("Voreinstellungen2Click"), caption, call) && call.ergebnis == 1;
}

VoreinstellungenDienste& voreinstellungenDienste()
{
    static VoreinstellungenDienste d;
    return d;
}

}
