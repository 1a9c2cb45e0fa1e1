/*
 * Holds the rules and database steps for houses: captions, fuel and unit tables, the save checks,
 * and the creation and deletion of a house with its accounts. The management kind (0 rental, 1
 * owners' association, 2 both) steers the captions, the bank check, the choice of template
 * accounts and the reserve accounts. neueWerte only fills a dataset row, whereas
 * musterkontenUebernehmen, ruecklagenkontenAnlegen and loeschen each write within their own unit
 * of work and commit it. Both account functions leave accounts the house already has in place,
 * apart from the few columns they set on purpose.
 */
#include "masterdata/Haeuser.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"

#include <QLoggingCategory>
#include <cmath>

Q_LOGGING_CATEGORY(lcHaus, "domv.haus")

namespace domv::Haeuser {

// Unknown kinds fall back to the rental caption. The doubled && is Qt's way to show one ampersand
// in a caption instead of marking a shortcut key.
QString zeitraumTitel(int art)
{
    switch (art) {
    case WEGVerwaltung: return QStringLiteral("WEG-Abrechnungszeitraum:");
    case MietUndWEG: return QStringLiteral("Betriebskosten- && WEG-Abrechnungszeitraum:");
    default: return QStringLiteral("Betriebskosten-Abrechnungszeitraum:");
    }
}

// In a pure owners' association the first bank choice serves the owners' payments, so it borrows
// the caption of the second. This fits speichernPruefen, which asks for a second bank only for
// kind 2.
QString ersteBankTitel(int art)
{
    return art == WEGVerwaltung ? kZweiteBankTitel : QStringLiteral("Bankkonto für Lastschriften (Zahlungen der Bewohner):");
}

// The pointer refers to a static table: it stays valid for the life of the program and must not be
// deleted by the caller.
const Musterhaus* musterhaus(int onr)
{
    static const Musterhaus haeuser[] = {
        {997, QStringLiteral("Muster-Mietshaus"), QStringLiteral("Veilchenstr. 10"), QStringLiteral("80200 München")},
        {998, QStringLiteral("Muster-WEG Haus"), QStringLiteral("Lilienallee 21"), QStringLiteral("80020 München")},
        {999, QStringLiteral("Muster-Miet/WEG Haus"), QStringLiteral("Schloßallee 21"), QStringLiteral("80100 München")},
    };
    for (const Musterhaus& h : haeuser)
        if (h.onr == onr)
            return &h;
    return nullptr;
}

// The position in this list is what gets stored, and heizwerte runs parallel to it. Add new fuels
// at the end of both lists; inserting or reordering would change the meaning of saved houses.
const QStringList& brennstoffe()
{
    static const QStringList l = {QStringLiteral("Heizöl"),    QStringLiteral("Stadtgas"), QStringLiteral("Erdgas L"),
                                  QStringLiteral("Erdgas H"),  QStringLiteral("Brechkoks"), QStringLiteral("Pellets"),
                                  QStringLiteral("Strom"),     QStringLiteral("Propangas"), QStringLiteral("Flüssiggas"),
                                  QStringLiteral("Hackschnitzel")};
    return l;
}

const QList<Heizwertvorgabe>& heizwerte()
{
    static const QList<Heizwertvorgabe> l = {
        {QStringLiteral("Heizöl 10 kWh/l"), 10},          {QStringLiteral("Stadtgas 4,5 kWh/m³"), 4.5},
        {QStringLiteral("Erdgas L 9 kWh/m³"), 9},         {QStringLiteral("Erdgas H 10,5 kWh/m³"), 10.5},
        {QStringLiteral("Brechkoks 8 kWh/kg"), 8},        {QStringLiteral("Pellets 4,9 kWh/kg"), 4.9},
        {QStringLiteral("Strom"), 1},                     {QStringLiteral("Propangas 12,9 kWh/kg"), 12.9},
        {QStringLiteral("Flüssiggas 12,9 kWh/kg"), 12.9}, {QStringLiteral("Hackschnitzel 4 kWh/kg"), 4},
    };
    return l;
}

const QStringList& heizEinheiten()
{
    static const QStringList l = {QStringLiteral("Liter"), QStringLiteral("cbm"), QStringLiteral("kg"), QStringLiteral("kWh"),
                                  QStringLiteral("MWh")};
    return l;
}

// Blanks and case are ignored, so " kwh " with a tank returns true. Without a tank the energy
// units from heizEinheiten are accepted.
bool einheitZuruecksetzen(const QString& einheit, bool mitTank)
{
    const QString e = einheit.trimmed().toUpper();
    return mitTank && (e == u"KWH" || e == u"MWH");
}

// Codes are neither consecutive nor sorted, so a list position must never be stored as a code:
// position 3 is code 22. Translate with externerIndex and externerCode. Each code must stay
// unique, because the search stops at the first match.
const QList<ExterneBrennstoffart>& externeBrennstoffe()
{
    static const QList<ExterneBrennstoffart> l = {
        {QStringLiteral("Öl in Liter"), 11},
        {QStringLiteral("Öl in KG"), 12},
        {QStringLiteral("Öl laut Uhr"), 19},
        {QStringLiteral("Koks in KG"), 22},
        {QStringLiteral("Leichtes Erdgas in m³"), 33},
        {QStringLiteral("Leichtes Erdgas in kWh"), 34},
        {QStringLiteral("Leichtes Erdgas in MWh"), 35},
        {QStringLiteral("Leichtes Erdgas in GJ"), 36},
        {QStringLiteral("Fernwärme in kWh"), 44},
        {QStringLiteral("Fernwärme in MWh"), 45},
        {QStringLiteral("Fernwärme in GJ"), 46},
        {QStringLiteral("Fernwärme in Tonnen"), 47},
        {QStringLiteral("Flüssiggas in Liter"), 51},
        {QStringLiteral("Flüssiggas in KG"), 52},
        {QStringLiteral("Flüssiggas in m³"), 53},
        {QStringLiteral("Strom in kWh"), 64},
        {QStringLiteral("Strom in MWh"), 65},
        {QStringLiteral("Kokereigas in m³"), 73},
        {QStringLiteral("Kokereigas in kWh"), 74},
        {QStringLiteral("Kokereigas in MWh"), 75},
        {QStringLiteral("Kokereigas in GJ"), 76},
        {QStringLiteral("Schweres Erdgas in m³"), 93},
        {QStringLiteral("Schweres Erdgas in kWh"), 94},
        {QStringLiteral("Schweres Erdgas in MWh"), 95},
        {QStringLiteral("Schweres Erdgas in GJ"), 96},
        {QStringLiteral("Pellets in kg"), 123},
        {QStringLiteral("Pellets in Tonnen"), 124},
        {QStringLiteral("Holz in Ster"), 197},
        {QStringLiteral("Erdwärme"), 200},
        {QStringLiteral("Fernwärme in m³"), 148},
        {QStringLiteral("Flüssiggas in kWh"), 150},
        {QStringLiteral("Holz (lufttrocken) in kg"), 198},
        {QStringLiteral("Holzhackschnitzel in SRm"), 199},
        {QStringLiteral("Schweres Heizöl in Liter"), 201},
        {QStringLiteral("Braunkohle in kg"), 202},
        {QStringLiteral("Steinkohle in kg"), 203},
        {QStringLiteral("Bio-Gas in cbm"), 204},
        {QStringLiteral("Bio-Gas in kWh"), 205},
        {QStringLiteral("Holzpellets in kWh"), 125},
        {QStringLiteral("Nahwärme in kWh"), 142},
        {QStringLiteral("Nahwärme in MWh"), 143},
    };
    return l;
}

int externerIndex(int code)
{
    const QList<ExterneBrennstoffart>& l = externeBrennstoffe();
    for (int i = 0; i < l.size(); ++i)
        if (l[i].code == code)
            return i;
    return -1;
}

int externerCode(int index)
{
    const QList<ExterneBrennstoffart>& l = externeBrennstoffe();
    // The range check covers the -1 of an empty choice, so code 0 and position -1 map onto each
    // other.
    return index >= 0 && index < l.size() ? l[index].code : 0;
}

// Null or blank means no tank, "J" district heating, and every other text a tank. The comparison
// is case-sensitive. fernwaerme() is the way back and writes "J", "N" or null.
Versorgung versorgung(const QVariant& fernwaerme)
{
    if (fernwaerme.isNull() || fernwaerme.toString().trimmed().isEmpty())
        return Versorgung::OhneTank;
    return fernwaerme.toString().trimmed() == u"J" ? Versorgung::Fernwaerme : Versorgung::MitTank;
}

QVariant fernwaerme(Versorgung v)
{
    switch (v) {
    case Versorgung::Fernwaerme: return QStringLiteral("J");
    case Versorgung::MitTank: return QStringLiteral("N");
    case Versorgung::OhneTank: break;
    }
    // OhneTank ends here as a null value, which versorgung reads back as OhneTank.
    return {};
}

// The order decides which message the user sees, since the first failure returns at once.
// Blank-only texts count as missing.
std::optional<Fehler> speichernPruefen(const Eingaben& e)
{
    if (e.obez.trimmed().isEmpty() || e.ostrasse.trimmed().isEmpty() || e.oplzort.trimmed().isEmpty())
        return Fehler{kMsgBezeichnung, Fehler::Haus, Fehler::Bezeichnung};
    if (!e.ersteBankGewaehlt)
        return Fehler{kMsgErsteBank, Fehler::Bankkonten, Fehler::ErsteBank};
    if (e.art == MietUndWEG && !e.zweiteBankGewaehlt)
        return Fehler{kMsgZweiteBank, Fehler::Bankkonten, Fehler::ZweiteBank};
    // Checked before the completeness test so that typed text that is no date gets its own message
    // instead of the one about missing periods.
    if (e.datumUngueltig)
        return Fehler{QStringLiteral("Ungültiges Datum. Bitte berichtigen."), Fehler::Haus, Fehler::Zeitraum};
    if (!e.bkVon.isValid() || !e.bkBis.isValid() || !e.hkVon.isValid() || !e.hkBis.isValid())
        return Fehler{kMsgZeitraeume, Fehler::Haus, Fehler::Zeitraum};
    // Equal dates pass, so a period of a single day is allowed. Validity has to be established
    // first, as comparing unset dates would say nothing about the period.
    if (e.bkVon > e.bkBis || e.hkVon > e.hkBis)
        return Fehler{kMsgZeitraum, Fehler::Haus, Fehler::Zeitraum};
    // Only the whole part is compared: 100.5 counts as 100 and passes, 101 fails.
    const double ganz = std::trunc(e.huwert);
    if (ganz < 0 || ganz > 100)
        return Fehler{kMsgAnteil, Fehler::Haus, Fehler::Anteil};
    if (!e.verwalterGesetzt)
        return Fehler{kMsgVerwalter, Fehler::Verwalter, Fehler::VerwalterBearbeiten};
    return std::nullopt;
}

QString hausText(int onr, const QString& obez, const QString& ostrasse)
{
    return QString::number(onr).rightJustified(3, u'0') + QStringLiteral("  ") + obez.trimmed() + QStringLiteral(", ")
        + ostrasse.trimmed();
}

// Overwrites the bank in every contract of the house, whatever was set before. It opens no unit of
// work of its own, unlike the account functions below.
void vertraegeBankSetzen(Database& db, int onr, int bankNr)
{
    db.execute(QStringLiteral("update severtrag set HGBANKNR=:HGBANK where ONR=:IONR"),
               {{QStringLiteral("HGBANK"), bankNr}, {QStringLiteral("IONR"), onr}});
}

QString eigentuemerZeile(Database& db, const QVariant& eignr)
{
    if (eignr.isNull() || eignr.toInt() == -1)
        return QStringLiteral("Eigentümer: <noch nicht ausgewählt, Schalter \"E\" klicken>");
    // The columns are read by position below, so their order in the select is part of the logic: 0
    // and 1 are the first name pair, 2 and 3 the second, 4 the telephone, 5 the town.
    Query q(db, QStringLiteral("select EName, EVName, EName2, EVName2, ETel1, EPLZOrt from eigadr where EIGNR=:IEIGNR"));
    q.bind(QStringLiteral("IEIGNR"), eignr.toInt());
    q.exec();
    if (!q.next())
        return QStringLiteral("Eigentümer: ");
    auto s = [&q](int i) { return q.value(i).toString().trimmed(); };
    QString t = QStringLiteral("Eigentümer: ") + s(0) + u' ' + s(1);
    // The second owner, the town and the telephone bring their own separator and are left out when
    // blank, so no stray commas appear. A full line reads "Eigentümer: Name Vorname, Name2
    // Vorname2, Ort, Tel. 123".
    if (!s(2).isEmpty())
        t += QStringLiteral(", ") + s(2) + u' ' + s(3);
    if (!s(5).isEmpty())
        t += QStringLiteral(", ") + s(5);
    if (!s(4).isEmpty())
        t += QStringLiteral(", Tel. ") + s(4);
    return t;
}

// Fills the dataset's current row without posting it, so the caller has to append the row first
// and post it afterwards.
void neueWerte(Dataset& objekte, int onr, int verwNr, Database& db)
{
    objekte.setValue(QStringLiteral("ONR"), onr);
    objekte.setValue(QStringLiteral("HUWERT"), 0);
    objekte.setValue(QStringLiteral("BELNR"), 1);
    // Each pair of percentages adds up to 100; keep that when changing a default.
    objekte.setValue(QStringLiteral("BUSCHLPROZ1"), 30);
    objekte.setValue(QStringLiteral("BUSCHLPROZ2"), 70);
    objekte.setValue(QStringLiteral("WUSCHLPROZ1"), 30);
    objekte.setValue(QStringLiteral("WUSCHLPROZ2"), 70);
    objekte.setValue(QStringLiteral("HEIZEXTERN"), QStringLiteral("J"));
    objekte.setValue(QStringLiteral("ART"), QStringLiteral("Haus"));
    objekte.setValue(QStringLiteral("VERWNR"), verwNr);
    // The columns are addressed by built names, GA1 to GA99, so the loop limits must match the
    // table's columns.
    for (int i = 1; i <= 99; ++i)
        objekte.setValue(QStringLiteral("GA%1").arg(i), 0);
    for (int i = 1; i <= 12; ++i) {
        objekte.setValue(QStringLiteral("HFREI%1").arg(i), QStringLiteral("Frei %1").arg(i));
        objekte.setValue(QStringLiteral("WFREI%1").arg(i), QStringLiteral("Frei %1").arg(i));
    }
    // The names must stand in the same order as the columns of the select below, because value i
    // is written to name i. A new text needs an entry here, a column there and a higher loop
    // limit.
    static const char* const texte[] = {"ABRNKEINLTEXT",  "ABRNKABSCHLTEXTGUTH",   "ABRNKABSCHLTEXTNACHZ", "ABRWEGEINLTEXT",
                                        "ABRWEGABSCHLTEXTGUTH", "ABRWEGABSCHLTEXTNACHZ", "WIPLEINLTEXT",         "WIPLABSCHLTEXT"};
    Query q(db, QStringLiteral("select ABRNKEINLTEXT, ABRNKABSCHLTEXTGUTH, ABRNKABSCHLTEXTNACHZ,ABRWEGEINLTEXT,"
                               "ABRWEGABSCHLTEXTGUTH,ABRWEGABSCHLTEXTNACHZ,WIPLEINLTEXT, WIPLABSCHLTEXT from objekte where ONR=0"));
    q.exec();
    // Without a template row 0 the eight texts simply stay unset, and the rest of the new house is
    // unaffected.
    if (q.next())
        for (int i = 0; i < 8; ++i)
            objekte.setValue(QString::fromLatin1(texte[i]), q.value(i));
}

// For 17 May 2024 this gives 1 January 2024, and jahresEnde 31 December 2024. An invalid date has
// year 0 and yields an invalid date again.
QDate jahresAnfang(const QDate& heute)
{
    return QDate(heute.year(), 1, 1);
}

QDate jahresEnde(const QDate& heute)
{
    return QDate(heute.year(), 12, 31);
}

// Copies row by row, so that one rejected account is reported in the result without stopping the
// others. Errors outside the post of a single account are not caught here and leave the function
// before the commit.
QList<NichtUebernommen> musterkontenUebernehmen(Database& db, int onr, int t, int art)
{
    // The side filter is one of three fixed texts.
    QString sql = QStringLiteral("select * from stammkto\nwhere ONR=:IONR\n");
    // Accounts with an empty KBEW belong to both sides and are therefore included for either kind.
    // Kind 2 adds no condition and takes all of them.
    if (art == Mietverwaltung)
        sql += QStringLiteral("and ((KBEW='J') or (KBEW IS NULL))\n");
    else if (art == WEGVerwaltung)
        sql += QStringLiteral("and ((KBEW='N') or (KBEW IS NULL))\n");
    // Numbers from 100000 upwards are left out; that is the range in which terminKonto forms the
    // accounts of single units, such as 100300 for unit 3.
    sql += QStringLiteral("and KNR<100000");

    QList<NichtUebernommen> fehler;
    UnitOfWork uow(db);
    Dataset vorlage(db, QStringLiteral("StammKtoIBDataset"), sql);
    // The template chart is addressed through the same ONR column as a house, with t as its
    // number.
    vorlage.setParam(QStringLiteral("IONR"), t);
    vorlage.open();
    // Opened empty: the copies are appended to it.
    Dataset konten(db, QStringLiteral("KontenIBDataSet"), QStringLiteral("select * from KONTEN where ONR=:IONR and KNR<0"),
                   QStringLiteral("KONTEN"));
    konten.setParam(QStringLiteral("IONR"), onr);
    konten.open();
    static const QStringList nullen = {QStringLiteral("KBRUTTO"), QStringLiteral("OPBETRAG"), QStringLiteral("KWBRUTTO"),
                                       QStringLiteral("KWBRUTTOALT"), QStringLiteral("KBRUTTOWJ")};
    for (int row = 0; row < vorlage.recordCount(); ++row) {
        const int knr = vorlage.value(row, QStringLiteral("KNR")).toInt();
        // An account the house has already (its payment kinds, banks, a reserve account) stays as it is.
        if (db.scalar(QStringLiteral("select count(*) from KONTEN where ONR=:ONR and KNR=:KNR"),
                      {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), knr}})
                .toInt()
            > 0)
            continue;
        konten.append();
        // Only columns present in both tables are copied, matched by name, so either table may
        // have extra columns. Those known only to KONTEN keep what append() gave them.
        for (const QString& feld : konten.fieldNames())
            if (vorlage.hasField(feld))
                konten.setValue(feld, vorlage.value(row, feld));
        // Must follow the copy loop, which has just brought in the template's own number as ONR.
        // The amounts are zeroed afterwards for the same reason: the new house takes over the
        // accounts but not their figures.
        konten.setValue(QStringLiteral("ONR"), onr);
        for (const QString& feld : nullen)
            konten.setValue(feld, 0);
        try {
            konten.post();
        } catch (const DbError& e) {
            // Drops the rejected row so that the next append starts from a clean state.
            konten.cancel();
            qCWarning(lcHaus) << "template account" << knr << "not copied to house" << onr << ":" << e.message();
            fehler.append({knr, e.message()});
        }
    }
    konten.close();
    vorlage.close();
    // Runs after the copying so that the new accounts are covered too. It also changes accounts
    // the house had before.
    if (art == MietUndWEG)
        db.execute(QStringLiteral("update konten set IFREI1 = 0\nwhere ONR=:IONR"), {{QStringLiteral("IONR"), onr}});
    uow.commit();
    return fehler;
}

// Meant for a list with at least one entry. Accounts 840 and 30000 give "Die Konten 840, 30000 des
// Musterkontenrahmens konnten nicht übernommen werden."; a single account switches noun and verb
// to the singular. Only the first reason is appended, to keep the message short.
QString nichtUebernommenText(const QList<NichtUebernommen>& fehler)
{
    QStringList nummern;
    for (const NichtUebernommen& f : fehler)
        nummern << QString::number(f.knr);
    QString t = (fehler.size() == 1 ? QStringLiteral("Das Konto ") : QStringLiteral("Die Konten "))
        + nummern.join(QStringLiteral(", ")) + QStringLiteral(" des Musterkontenrahmens ")
        + (fehler.size() == 1 ? QStringLiteral("konnte") : QStringLiteral("konnten"))
        + QStringLiteral(" nicht übernommen werden.");
    if (!fehler.isEmpty())
        t += QStringLiteral("\r\r") + fehler.first().grund;
    return t;
}

bool ruecklagenkontenAnlegen(Database& db, int onr, int art, const QString& obez)
{
    if (art == Mietverwaltung)
        return false;
    UnitOfWork uow(db);
    const QVariant pos = db.scalar(QStringLiteral("select min(NR) as NR from rueckpos where ONR=:IONR"), {{QStringLiteral("IONR"), onr}});
    // min() over no rows returns null, so a house without reserve positions gets 0 as its link.
    const int p = pos.isNull() ? 0 : pos.toInt();
    struct Konto {
        int knr;
        QString kbez;
        int kkstnr, kklasse, ea;
        // Decides whether the inserted account gets the key 52 with 10000 or null in both columns.
        bool schluessel;
    };
    const Konto konten[] = {
        {30000, QStringLiteral("Zuführung Rücklagen"), 1, 1, 1, true},
        {30100, QStringLiteral("Entnahme Rücklagen"), 1, 19, 1, true},
        {840, (QStringLiteral("Rücklagen ") + obez.trimmed()).left(88), 3, 27, 3, false},
    };
    for (const Konto& k : konten) {
        const SqlParams key = {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), k.knr}};
        // Each account is tested on its own, so a house with only some of the three gets the
        // missing ones. Running the function again adds no duplicates.
        if (db.scalar(QStringLiteral("select count(*) from konten where ONR=:ONR and KNR=:KNR"), key).toInt() == 0) {
            db.execute(QStringLiteral("insert into konten (ONR,KNR,KBEZ,KBEW,KBRUTTOWJ,KVERTEILUNG,KKSTNR,KKLASSE,EA,IFREI1,KUST,"
                                      "KUSCHLNR1,KUSCHLPROZ1,RLPOS,OPBETRAG,RFREI1) values (:ONR,:KNR,:KBEZ,'N',0,'N',:KKSTNR,"
                                      ":KKLASSE,:EA,0,0,:KUSCHLNR1,:KUSCHLPROZ1,:RLPOS,0,0)"),
                       {{QStringLiteral("ONR"), onr},
                        {QStringLiteral("KNR"), k.knr},
                        {QStringLiteral("KBEZ"), k.kbez},
                        {QStringLiteral("KKSTNR"), k.kkstnr},
                        {QStringLiteral("KKLASSE"), k.kklasse},
                        {QStringLiteral("EA"), k.ea},
                        {QStringLiteral("KUSCHLNR1"), k.schluessel ? QVariant(52) : QVariant()},
                        {QStringLiteral("KUSCHLPROZ1"), k.schluessel ? QVariant(10000) : QVariant()},
                        {QStringLiteral("RLPOS"), p}});
        } else {
            // An existing account gets only a new RLPOS; its name, classes and amounts stay
            // untouched. The link starts as a copy of key because the update needs the same ONR
            // and KNR.
            SqlParams link = key;
            link.insert(QStringLiteral("RLPOS"), p);
            db.execute(QStringLiteral("update konten set RLPOS=:RLPOS where ONR=:ONR and KNR=:KNR"), link);
        }
    }
    uow.commit();
    return true;
}

// Does not look at which house is meant. Row 0 of OBJEKTE holds the texts that neueWerte copies,
// so deleting it would leave later houses without them.
void loeschen(Database& db, int onr)
{
    UnitOfWork uow(db);
    db.execute(QStringLiteral("delete from OBJEKTE where ONR=:ONR"), {{QStringLiteral("ONR"), onr}});
    uow.commit();
}

}
