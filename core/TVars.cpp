#include "core/TVars.h"
#include "core/AppPaths.h"
#include "core/IniFile.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QCollator>
#include <QLocale>
#include <QLoggingCategory>
#include <algorithm>
#include <optional>

Q_LOGGING_CATEGORY(lcVars, "domv.vars")

namespace domv {

TVars* Vars = nullptr;

QString UserDatenPfad;
int Land = 1;
bool SEPAFormat = false;
QString BankFeldBeschriftung;
QString PortalKennung;
QString ProgrammTitel;
QStringList ZeitraumListe;
int AnwendungsStil = 16;
bool KlassischeMenues = false;
bool IstVista = true; // the native frame and look of current systems
QString NachweisPfad;
int AktBelegNr = 0;
int AktObjektArt = 0;
bool ExternAufgerufen = false;
QString MitarbeiterName;
QString EMailPfad;
std::array<int, 9> SplitKonten{};
QStringList SplitListeA;
QStringList SplitListeB;

namespace {

const QString kHDEinlText = QStringLiteral(
    "Hiermit wird bescheinigt, dass in der Jahresabrechnung/Nebenkostenabrechnung für das oben bezeichnete Objekt "
    "anteilig folgende steuerbegünstigte Aufwendungen enthalten sind:");
const QString kHDAbschlText = QStringLiteral(
    "Hinweis der Finanzverwaltung: Zur Überprüfung der Bescheinigung kann das Finanzamt die Vorlage von Unterlagen "
    "und Zahlungsnachweisen vom Verwalter oder Vermieter verlangen.");

// One entry per line; a final line break adds no empty entry.
QStringList memoLines(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return {};
    QString text = v.toString();
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString memoText(const QStringList& lines)
{
    return lines.isEmpty() ? QString() : lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
}

// Characters the German collation, case aside, orders as ASCII does: each has a
// weight of its own and none joins its neighbour into one element.
bool asciiGeordnet(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == u'-' || u == u'.' || u == u'/' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z')
        || (u >= u'a' && u <= u'z');
}

constexpr int kOffen = 2;

// The collation's answer where such characters decide it (-1, 0, 1), else kOffen.
// The start's lists are mostly plain words: the collator (ICU's tables, about
// 1 MB) is then not loaded at all.
int asciiVergleichen(QStringView a, QStringView b)
{
    const auto klein = [](QChar c) { return c.unicode() | (c.unicode() >= u'A' && c.unicode() <= u'Z' ? 0x20 : 0); };
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        if (!asciiGeordnet(a[i]) || !asciiGeordnet(b[i]))
            return kOffen;
        if (klein(a[i]) != klein(b[i])) {
            if ((i + 1 < a.size() && !asciiGeordnet(a[i + 1])) || (i + 1 < b.size() && !asciiGeordnet(b[i + 1])))
                return kOffen;
            return klein(a[i]) < klein(b[i]) ? -1 : 1;
        }
    }
    if (a.size() == b.size())
        return 0;
    if (!asciiGeordnet((a.size() > b.size() ? a : b)[n]))
        return kOffen;
    return a.size() < b.size() ? -1 : 1;
}

// A sorted list in the German collation, ignoring case; repeats are kept once
// unless acceptDuplicates.
QStringList sortedList(const QStringList& lines, bool acceptDuplicates)
{
    std::optional<QCollator> coll;
    const auto vergleichen = [&coll](const QString& a, const QString& b) {
        if (const int r = asciiVergleichen(a, b); r != kOffen)
            return r;
        if (!coll) {
            coll.emplace(QLocale(QLocale::German, QLocale::Germany));
            coll->setCaseSensitivity(Qt::CaseInsensitive);
        }
        return coll->compare(a, b);
    };
    QStringList out = lines;
    std::stable_sort(out.begin(), out.end(), [&](const QString& a, const QString& b) { return vergleichen(a, b) < 0; });
    if (!acceptDuplicates) {
        auto end = std::unique(out.begin(), out.end(), [&](const QString& a, const QString& b) { return vergleichen(a, b) == 0; });
        out.erase(end, out.end());
    }
    return out;
}

bool isJ(const QVariant& v)
{
    return v.toString() == u"J";
}

QString jn(bool b)
{
    return b ? QStringLiteral("J") : QStringLiteral("N");
}

// The settings row, read and written as the data module's StatusTableIBDataSet
// does; a dataset of its own, so that a window's open edit of that dataset is
// left alone. Only the columns asked for: the row has a few hundred, and the
// engine holds a description of each selected column while the select is kept.
class StatusRow : public Dataset {
public:
    StatusRow(Database& db, const QString& spalten)
        : Dataset(db, QStringLiteral("StatusTableIBDataSet"), QStringLiteral("select NR, %1 from status where nr=1").arg(spalten),
                  QStringLiteral("STATUS"), {QStringLiteral("NR")})
    {
        open();
    }
};

// What the start reads of the settings row; read once, so its select is not kept.
const QString kGeladeneSpalten = QStringLiteral(
    "SOLLTAG, MAHNTAGE1, MAHNTAGE2, MAHNTAGE3, CHATPORT, MAHNGEB1, MAHNGEB2, MAHNGEB3, MAHNENAB, MAHNZIEL_TAGE, "
    "SEPA_FORMAT, ISTBUCHHALTUNG, BANFENDE, DMKONV, GELDSYMBOL, LAND, WARGELDSYMBOL, LASTBACKUP, ANREDE, BANREDE, "
    "TITEL, OART, EART, KATEGOR, ABUTEXTE, EBUTEXTE, UBUTEXTE, MWSTSATZ1, MWSTSATZ2, MWSTSATZ3, MWSTSATZ4, MWSTSATZ5, "
    "MWSTSATZ6, MWSTSATZ7, MWSTSATZ8, ABRNACHKOMMASTELLEN, HD_TAETIGKEIT, HD_DIENSTLEISTUNG, HD_EINLTEXT, "
    "HD_ABSCHLTEXT, CPSONST1");
// What SaveStatus writes.
const QString kGespeicherteSpalten = QStringLiteral(
    "BANFENDE, CHATPORT, BDMVOREIN, LAND, DMKONV, EUROKONV, LASTBACKUP, SEPA_FORMAT, HD_TAETIGKEIT, HD_DIENSTLEISTUNG");

void clearSide(TVorauszArten& side)
{
    side = TVorauszArten{};
}

void fillSlot(TVorauszArten& side, int slot, const Query& ds)
{
    side.Konto[slot] = ds.value(QStringLiteral("KNR")).toInt();
    side.Klasse[slot] = ds.value(QStringLiteral("KKLASSE")).toInt();
    side.Bezeichnung[slot] = ds.value(QStringLiteral("BEZ")).toString();
    side.Belegt[slot] = 1;
    side.Prioritaet[slot] = ds.value(QStringLiteral("PRIOR")).toInt();
    side.Soll[slot] = ds.value(QStringLiteral("SOLL")).toInt();
    side.Monat[slot] = ds.value(QStringLiteral("MONAT")).toInt();
    side.MwStSatz[slot] = ds.value(QStringLiteral("MWSTSATZ")).toInt();
    side.MwStSatzP[slot] = ds.value(QStringLiteral("MWSTSATZ_P")).toDouble();
    side.MwStSatzG[slot] = ds.value(QStringLiteral("MWSTSATZ_G")).toDouble();
}

}

TVars::TVars()
    : BasisPfad(AppPaths::programFolder())
    , DatenPfad(AppPaths::datenPfad())
{
    ExternAufgerufen = false;
    SicherungErfolgt = false;

    MsgDatensatzGesperrt = kMsgDatensatzGesperrt;
    MsgNetzZugriff = QStringLiteral(
        "Funktion kann nicht ausgeführt werden, da gerade ein Zugriff auf die Daten von einem Netz-Arbeitsplatz erfolgt.");
    MsgDatumUngueltig = QStringLiteral("Ungültiges Datum. Bitte berichtigen.");
    MsgNichtGefunden = QStringLiteral("Fehler: Datensatz nicht gefunden.");
    MsgListeLeer = QStringLiteral("Kein Eintrag in der Liste. Funktion nicht möglich.");
    MsgKeineAuswahl = QStringLiteral("Wählen Sie bitte zuerst einen Eintrag aus der Liste.");
    MsgBelegNr = QStringLiteral("Bitte geben Sie eine maximal 7-stellige Beleg-Nr. ein.");
    MsgKontenGesperrt = QStringLiteral(
        "Aufgrund der durchgeführten Buchungen konnten einige Konten nicht aktualisiert werden, da sie von einem anderem "
        "Benutzer gesperrt waren. Bitte rufen Sie den \"Register Verwaltung - Konten - Sonstiges\" und \"Kontostände "
        "aktualisieren auf.");
    MsgNurServer = QStringLiteral(
        "Diese Funktion kann nicht von einem Netzarbeitsplatzrechner durchgeführt werden. Bitte starten Sie diese "
        "Funktion auf dem Server-PC");
    MsgBuchungGesperrt = QStringLiteral(
        "Die Buchung kann im Moment nicht gespeichert werden, da gerade ein anderer Benutzer bucht. Bitte in einigen "
        "Sekunden wiederholen... ");

    ZeitraumListe = QStringList{QStringLiteral("Aktueller Monat"), QStringLiteral("Aktuelles Jahr"),
                                QStringLiteral("Vormonat"), QStringLiteral("Vorjahr"),
                                QStringLiteral("Abrechnungszeitraum"), QStringLiteral("Letzten 30 Tage"),
                                QStringLiteral("Letzten 12 Monate"), QStringLiteral("Eingegebenes Datum"),
                                QStringLiteral("Gesamter Zeitraum")};
    SplitListeA.clear();
    SplitListeB.clear();

    KKlassenTexteMiete = QStringList{
        QStringLiteral("Ausgabekonten"), QStringLiteral("Einnahmekonten"), QStringLiteral("Umlagefähige Konten"),
        QStringLiteral("Nicht umlf. Konten"), QStringLiteral("Betriebskosten Konten"), QStringLiteral("Heizkosten Konten"),
        QStringLiteral("Bestandskonten (A)"), QStringLiteral("Bestandskonten (P)"), QStringLiteral("Bewohner (Debitoren)"),
        QStringLiteral("Lieferanten (Kreditoren)"), QStringLiteral("Alle Kontenklassen")};
    KKlassenTexteWEG = QStringList{
        QStringLiteral("Ausgabekonten"), QStringLiteral("Einnahmekonten"), QStringLiteral("Umlagefähige Konten"),
        QStringLiteral("Nicht umlf. Konten"), QStringLiteral("Bestandskonten (A)"), QStringLiteral("Bestandskonten (P)"),
        QStringLiteral("Eigentümer (Debitoren)"), QStringLiteral("Lieferanten (Kreditoren)"),
        QStringLiteral("Alle Kontenklassen")};
    KKlassenTexteGemischt = QStringList{
        QStringLiteral("Ausgabekonten"), QStringLiteral("Einnahmekonten"), QStringLiteral("Umlagefähige Konten"),
        QStringLiteral("Nicht umlf. Konten"), QStringLiteral("Umlagefähige Konten (Bew.)"),
        QStringLiteral("Umlagefähige Konten (Eig.)"), QStringLiteral("Betriebskosten Konten"),
        QStringLiteral("Heizkosten Konten"), QStringLiteral("Bestandskonten (A)"), QStringLiteral("Bestandskonten (P)"),
        QStringLiteral("Bew./Eig. (Debitoren)"), QStringLiteral("Lieferanten (Kreditoren)"),
        QStringLiteral("Alle Kontenklassen")};
    SEVEinnahmeArten = QStringList{QStringLiteral("Mietgutschrift"), QStringLiteral("Mehrerlös (Garantiemiete)"),
                                   QStringLiteral("Mietzuschuß (Mindestmietgarantie)"),
                                   QStringLiteral("Garantiegeber (Mindestmietgarantie)"),
                                   QStringLiteral("Sonstige Einnahmen")};
    SEVAusgabeArten = QStringList{QStringLiteral("Verwaltervergütung"), QStringLiteral("Hausgeld an WEG"),
                                  QStringLiteral("Zuführung Sonderrücklage"),
                                  QStringLiteral("Entnahmen (Miete an Eigentümer)"), QStringLiteral("Sonstige Ausgaben")};
    EStammSeite = 0;
}

TVars::~TVars()
{
    ZeitraumListe.clear();
    SplitListeA.clear();
    SplitListeB.clear();
}

void TVars::LoadStatus(Database& db)
{
    StatusRow ds(db, kGeladeneSpalten);
    auto v = [&](const char* column) { return ds.value(QString::fromLatin1(column)); };

    SollTag = v("SOLLTAG").toInt();
    MahnTage1 = v("MAHNTAGE1").toInt();
    MahnTage2 = v("MAHNTAGE2").toInt();
    MahnTage3 = v("MAHNTAGE3").toInt();
    ChatPort = v("CHATPORT").toInt();
    if (ChatPort == 0)
        ChatPort = 4524;
    MahnGeb1 = v("MAHNGEB1").toDouble();
    MahnGeb2 = v("MAHNGEB2").toDouble();
    MahnGeb3 = v("MAHNGEB3").toDouble();
    MahnenAb = v("MAHNENAB").toDouble();
    MahnzielTage = v("MAHNZIEL_TAGE").toInt();

    SEPAFormat = isJ(v("SEPA_FORMAT"));
    BankFeldBeschriftung = SEPAFormat ? QStringLiteral("BIC oder IBAN für SEPA-ZV")
                                      : QStringLiteral("BLZ oder Konto-Nr. für DTAUS");
    IstBuchhaltung = v("ISTBUCHHALTUNG").isNull() ? 255 : v("ISTBUCHHALTUNG").toInt();
    BAnfEnde = isJ(v("BANFENDE"));
    DMKonv = v("DMKONV").toDouble();
    Geldsymbol = v("GELDSYMBOL").toString().trimmed();
    Land = v("LAND").toInt();
    if (Land < 1 || Land > 3)
        Land = 1;
    if (Geldsymbol.isEmpty())
        Geldsymbol = Land == 3 ? QStringLiteral("sFr") : QStringLiteral("EUR");
    WarGeldsymbol = v("WARGELDSYMBOL").toString();
    LastBackup = v("LASTBACKUP").isNull() ? QDate::currentDate() : v("LASTBACKUP").toDate();

    AnredeListe = sortedList(memoLines(v("ANREDE")), false);
    BAnredeListe = sortedList(memoLines(v("BANREDE")), true);
    TitelListe = sortedList(memoLines(v("TITEL")), false);
    OArtListe = sortedList(memoLines(v("OART")), false);
    EArtListe = sortedList(memoLines(v("EART")), false);
    KategorListe = sortedList(memoLines(v("KATEGOR")), false);
    ABuTexteListe = sortedList(memoLines(v("ABUTEXTE")), false);
    EBuTexteListe = sortedList(memoLines(v("EBUTEXTE")), false);
    UBuTexteListe = sortedList(memoLines(v("UBUTEXTE")), false);

    for (int i = 1; i <= 8; ++i)
        MwStSatz[i] = ds.value(QStringLiteral("MWSTSATZ%1").arg(i)).toDouble();
    AbrNachkommastellen = v("ABRNACHKOMMASTELLEN").toInt();

    HDTaetigkeiten = sortedList(memoLines(v("HD_TAETIGKEIT")), false);
    HDDienstleistungen = sortedList(memoLines(v("HD_DIENSTLEISTUNG")), false);
    StatusListenVorhanden = true;

    // Default wording of the household-services certificate; committed with the
    // next commit of the shared transaction.
    if (ds.recordCount() > 0 && (v("HD_EINLTEXT").isNull() || v("HD_ABSCHLTEXT").isNull())) {
        QList<QPair<QString, QVariant>> texte;
        if (ds.isNull(QStringLiteral("HD_EINLTEXT")))
            texte.append({QStringLiteral("HD_EINLTEXT"), kHDEinlText});
        if (ds.isNull(QStringLiteral("HD_ABSCHLTEXT")))
            texte.append({QStringLiteral("HD_ABSCHLTEXT"), kHDAbschlText});
        ds.werteSchreiben(texte);
    }
    PortalKennung = v("CPSONST1").isNull() ? QString()
                                           : ScrambleText(v("CPSONST1").toString(), PortalKennungSeed, true);
    ds.close();
    db.selectVerwerfen(ds.selectSql());
}

bool TVars::SaveStatus(bool closing, Database& db)
{
    if (!db.isConnected())
        return true;
    // Only what changed is written. At the close a row that stands as it is costs
    // no commit either: closing the connection commits what the run left open.
    const int verwalter = db.execute(
        QStringLiteral("update verwalter set IAKTOBJ=:IONR, IAKTEINH=:IENR where NR=:IVERWNR "
                       "and (IAKTOBJ is distinct from :IONR or IAKTEINH is distinct from :IENR)"),
        {{QStringLiteral("IONR"), AktONR}, {QStringLiteral("IENR"), AktENR}, {QStringLiteral("IVERWNR"), AktVerwNr}});
    {
        StatusRow ds(db, kGespeicherteSpalten);
        if (ds.recordCount() == 0)
            throw DbError(MsgNichtGefunden);
        QList<QPair<QString, QVariant>> werte{
            {QStringLiteral("BANFENDE"), jn(BAnfEnde)},
            {QStringLiteral("CHATPORT"), ChatPort},
            {QStringLiteral("BDMVOREIN"), QStringLiteral("J")},
            {QStringLiteral("LAND"), Land},
            {QStringLiteral("DMKONV"), DMKonv},
            {QStringLiteral("EUROKONV"), 1.0},
            {QStringLiteral("LASTBACKUP"), LastBackup.isValid() ? QVariant(LastBackup) : QVariant()},
            {QStringLiteral("SEPA_FORMAT"), jn(SEPAFormat)}};
        if (StatusListenVorhanden) {
            werte.append({QStringLiteral("HD_TAETIGKEIT"), memoText(HDTaetigkeiten)});
            werte.append({QStringLiteral("HD_DIENSTLEISTUNG"), memoText(HDDienstleistungen)});
        }
        // Only the changed columns, returned by the update itself: no read-back of
        // the whole row at the close. An error leaves the row as it was.
        const bool geaendert = ds.werteSchreiben(werte);
        if (!closing || geaendert || verwalter > 0)
            db.commit();
        ds.close();
    }
    if (closing && StatusListenVorhanden) {
        for (QStringList* l : {&AnredeListe, &BAnredeListe, &TitelListe, &OArtListe, &EArtListe, &KategorListe,
                               &ABuTexteListe, &EBuTexteListe, &UBuTexteListe, &KKlassenTexteMiete, &KKlassenTexteWEG,
                               &KKlassenTexteGemischt, &HDTaetigkeiten, &HDDienstleistungen})
            l->clear();
        StatusListenVorhanden = false;
    }
    return true;
}

void TVars::LoadStatusMemo(QStringList& list, const QString& column, Database& db)
{
    // The one column alone: the status row has a few hundred (column is one of ours).
    // Kept prepared: the master-data page reads its memo whenever it shows.
    Query& q = db.prepared(QStringLiteral("select ") + column + QStringLiteral(" from status where nr=1"));
    q.exec();
    const QVariant wert = q.next() ? q.value(0) : QVariant();
    q.close();
    list = memoLines(wert);
}

void TVars::SaveStatusMemo(const QStringList& list, const QString& column, Database& db)
{
    StatusRow ds(db, column);
    ds.werteSchreiben({{column, memoText(list)}});
    ds.close();
}

QStringList TVars::MemoZeilen(const QVariant& memo)
{
    return memoLines(memo);
}

QString TVars::MemoText(const QStringList& zeilen)
{
    return memoText(zeilen);
}

QStringList TVars::SortierteListe(const QStringList& zeilen, bool mitDoppelten)
{
    return sortedList(zeilen, mitDoppelten);
}

void TVars::LoadUserOptions(const IniFile& ini)
{
    const QString v = QStringLiteral("Voreinstellungen");
    AnwendungsStil = std::clamp(ini.readInteger(v, QStringLiteral("APPLICATIONSTYLE_2011"), 16), 0, 20);
    KlassischeMenues = ini.readBool(v, QStringLiteral("CLASSICSTYLE"), false);
    NachweisPfad = ini.readString(v, QStringLiteral("NACHWEISPFAD"));
    const QDate heute = QDate::currentDate();
    auto date = [&](const QString& key) {
        const QDate d = QDate::fromString(ini.readString(v, key), QStringLiteral("dd.MM.yyyy"));
        return d.isValid() ? d : heute;
    };
    DatumVon = date(QStringLiteral("ZuletztDatumVon"));
    DatumBis = date(QStringLiteral("ZuletztDatumBis"));
    NurObjektLieferanten = ini.readBool(v, QStringLiteral("LiefObj"), false);
    DveximNeuStd = ini.readBool(v, QStringLiteral("DveximNeuStd"), false);
    TapiAktiv = ini.readBool(v, QStringLiteral("TAPITelefonie"), false);
    TAPIAmtsvorwahl = ini.readBool(v, QStringLiteral("TAPIAmtsvorwahl"), false);
    TAPIAmtsvorwahlNR = ini.readInteger(v, QStringLiteral("TAPIAmtsvorwahlNR"), 0);
    TAPITreiber = ini.readInteger(v, QStringLiteral("TAPITreiber"), 0);
    TAPITelefon = ini.readInteger(v, QStringLiteral("TAPITelefon"), 0);
    TAPISteuerport = ini.readInteger(v, QStringLiteral("TAPISteuerport"), 4444);
    BuchWarnDatum = ini.readBool(v, QStringLiteral("BuchWarnDatum"), true);
    ClearBuchMask = ini.readBool(v, QStringLiteral("ClearBuchMask"), false);
    // Outlook does not exist on this platform: a stored "Termine in Outlook verwalten"
    // is read as off, so appointments always go to the CRM calendar.
    TermineOutlook = false;
    OutlookEMailStart = ini.readBool(v, QStringLiteral("OutlookEMailStart"), false);
    BackupTage = ini.readInteger(v, QStringLiteral("BackupTage"), 3);
    static const int monate[] = {1, 2, 3, 6, 9, 12, 24, 36};
    const int idx = ini.readInteger(v, QStringLiteral("SUCHMONATE"), 2);
    SuchMonate = monate[(idx >= 0 && idx < 8) ? idx : 2];
    TextvIntern = ini.readBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), true);
    BuchAnsicht = ini.readInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("EinfBuch"), 0);
    BuchAnsichtEinHaus = ini.readBool(QStringLiteral("MainBuchansicht"), QStringLiteral("EinHaus"), true);
}

void TVars::SaveUserOptions(IniFile& ini) const
{
    const QString v = QStringLiteral("Voreinstellungen");
    ini.writeInteger(v, QStringLiteral("APPLICATIONSTYLE_2011"), AnwendungsStil);
    ini.writeBool(v, QStringLiteral("CLASSICSTYLE"), KlassischeMenues);
    ini.writeString(v, QStringLiteral("NACHWEISPFAD"), NachweisPfad);
    ini.writeString(v, QStringLiteral("ZuletztDatumVon"), DatumVon.toString(QStringLiteral("dd.MM.yyyy")));
    ini.writeString(v, QStringLiteral("ZuletztDatumBis"), DatumBis.toString(QStringLiteral("dd.MM.yyyy")));
    ini.writeBool(v, QStringLiteral("LiefObj"), NurObjektLieferanten);
    ini.writeBool(v, QStringLiteral("DveximNeuStd"), DveximNeuStd);
    ini.writeBool(v, QStringLiteral("TAPITelefonie"), TapiAktiv);
    ini.writeBool(v, QStringLiteral("TAPIAmtsvorwahl"), TAPIAmtsvorwahl);
    ini.writeInteger(v, QStringLiteral("TAPIAmtsvorwahlNR"), TAPIAmtsvorwahlNR);
    ini.writeInteger(v, QStringLiteral("TAPITreiber"), TAPITreiber);
    ini.writeInteger(v, QStringLiteral("TAPITelefon"), TAPITelefon);
    ini.writeInteger(v, QStringLiteral("TAPISteuerport"), TAPISteuerport);
    ini.writeBool(v, QStringLiteral("BuchWarnDatum"), BuchWarnDatum);
    ini.writeBool(v, QStringLiteral("ClearBuchMask"), ClearBuchMask);
    ini.writeBool(v, QStringLiteral("TermineOutlook"), TermineOutlook);
    ini.writeBool(v, QStringLiteral("OutlookEMailStart"), OutlookEMailStart);
    ini.writeInteger(v, QStringLiteral("BackupTage"), BackupTage);
    static const int monate[] = {1, 2, 3, 6, 9, 12, 24, 36};
    const auto it = std::find(std::begin(monate), std::end(monate), SuchMonate);
    ini.writeInteger(v, QStringLiteral("SUCHMONATE"), it == std::end(monate) ? 2 : int(it - std::begin(monate)));
    ini.writeBool(QStringLiteral("TEXTV"), QStringLiteral("INTERN"), TextvIntern);
    ini.writeInteger(QStringLiteral("MainBuchansicht"), QStringLiteral("EinfBuch"), BuchAnsicht);
    ini.writeBool(QStringLiteral("MainBuchansicht"), QStringLiteral("EinHaus"), BuchAnsichtEinHaus);
}

void TVars::LoadVZArten(int house, Database& db, int kind)
{
    clearSide(VZMieter);
    clearSide(VZEigentuemer);
    if (kind < 0)
        kind = GetObjektArt(house, db);
    if (kind != 1) {
        // the selects of VorauszIBDataSet and EVorauszIBDataSet
        // Kept prepared: read whenever a house is opened or a page shows.
        Query& ds = db.prepared(QStringLiteral("select * from VORAUSZ where ONR=:IONR and KKLASSE<15 order by NR"));
        ds.bind(QStringLiteral("IONR"), house);
        ds.exec();
        for (int slot = 1; slot <= 8 && ds.next(); ++slot)
            fillSlot(VZMieter, slot, ds);
        ds.close();
    }
    if (kind != 0) {
        Query& ds = db.prepared(QStringLiteral("select * from VORAUSZ where ONR=:iONR and KKLASSE>=15 order by KNR"));
        ds.bind(QStringLiteral("iONR"), house);
        ds.exec();
        for (int row = 0; row < 8 && ds.next(); ++row) {
            const int knr = ds.value(QStringLiteral("KNR")).toInt();
            const int slot = knr == 60100 ? 1 : (knr - 60100) / 10 + 1;
            if (slot >= 1 && slot <= 8)
                fillSlot(VZEigentuemer, slot, ds);
        }
        ds.close();
    }
}

void TVars::CopyVZArrays(int account)
{
    VZAktiv = account > 199999 ? VZEigentuemer : VZMieter;
}

void TVars::VZClassText(int house, int account, QString& text, Database& db)
{
    for (int i = 1; i <= 8; ++i) {
        const int split = SplitKonten[size_t(i)];
        if (split > 99999) {
            if (account == VZAktiv.Konto[size_t(i)]) {
                text = VZAktiv.Bezeichnung[size_t(i)];
                return;
            }
        } else if (split == account) {
            const QVariant kbez = db.scalar(
                QStringLiteral("select KBEZ, KKLASSE, USTVOR from konten where ONR=:ONR and KNR=:KNR"),
                {{QStringLiteral("ONR"), house}, {QStringLiteral("KNR"), account}});
            text = QString::number(account) + u' ' + kbez.toString();
            return;
        }
    }
}

void TVars::LoadUmlageschluessel(int number, bool templ, Database& db)
{
    auto load = [&](const QString& sql, int first, int last) {
        Query q(db, sql);
        q.bind(QStringLiteral("N"), number);
        q.exec();
        int rec = first;
        // Reading stops at the last row; records without a row are emptied
        // instead of repeating the last key.
        for (; rec <= last && q.next(); ++rec) {
            TUmlageschluessel& k = Schluessel[size_t(rec)];
            k.Nr = q.value(QStringLiteral("NR")).toInt();
            k.Bezeichnung = q.value(QStringLiteral("BEZ")).toString().left(15);
            k.Einheit = q.value(QStringLiteral("EINHEIT")).toString().left(5);
            k.Art = q.value(QStringLiteral("ART")).toInt();
            k.WEG = isJ(q.value(QStringLiteral("WEG")));
            k.Zaehler = isJ(q.value(QStringLiteral("ZAEHLER")));
            k.ZSumme = q.value(QStringLiteral("ZSUMME")).toInt();
        }
        for (; rec <= last; ++rec) {
            TUmlageschluessel& k = Schluessel[size_t(rec)];
            k.Nr = k.ZSumme = k.Art = 0;
            k.Bezeichnung.clear();
            k.Einheit.clear();
            k.WEG = k.Zaehler = false;
        }
    };
    if (templ) {
        load(QStringLiteral("select * from buschlu where MKRNR=:N\norder by nr"), 1, 49);
        load(QStringLiteral("select * from euschlu where MKRNR=:N\norder by nr"), 50, 99);
    } else {
        load(QStringLiteral("select * from buschlu where ONR=:N\norder by nr"), 1, 49);
        load(QStringLiteral("select * from euschlu where ONR=:N\norder by nr"), 50, 99);
    }
}

void TVars::LoadHeizKeys(int house, Database& db)
{
    for (int i = 1; i <= 99; ++i)
        Schluessel[size_t(i)].Verwendet = false;
    auto mark = [&](const QVariant& key, const QVariant& kostenArt = {}) {
        const int k = key.toInt();
        if (k < 1 || k > 99)
            return;
        Schluessel[size_t(k)].Verwendet = true;
        if (kostenArt.isValid())
            Schluessel[size_t(k)].KostenArt = kostenArt.toInt();
    };
    {
        Query q(db, QStringLiteral("select KUschlNr1, KKstNr, KUschlNr2 from konten where ONr=:ONR and KKstNr<3 and KNR<100000"));
        q.bind(QStringLiteral("ONR"), house);
        q.exec();
        while (q.next()) {
            mark(q.value(0), q.value(1));
            mark(q.value(2), q.value(1));
        }
    }
    {
        Query q(db, QStringLiteral("select HeizExtern,BUschl1,BUschl2,WUschl1,WUschl2,KWUSchl from objekte where ONR=:ONR"));
        q.bind(QStringLiteral("ONR"), house);
        q.exec();
        if (q.next() && q.value(0).toString() == u"N") {
            for (int c = 1; c <= 5; ++c)
                mark(q.value(c));
        }
    }
    try {
        Query q(db, QStringLiteral("select USCHLQM+1 as USCHLNR from severtrag where ONr=:ONR and MIETGARANTIEART>0"));
        q.bind(QStringLiteral("ONR"), house);
        q.exec();
        while (q.next())
            mark(q.value(0));
    } catch (const DbError& e) {
        // Houses without special-property management may lack the table.
        qCInfo(lcVars) << "LoadHeizKeys: severtrag not read:" << e.message();
    }
}

}
