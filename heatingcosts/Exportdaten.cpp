#include "heatingcosts/Exportdaten.h"

#include "core/Messages.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "heatingcosts/ArgeDatei.h"
#include "heatingcosts/Exportliste.h"
#include "heatingcosts/Schrittfehler.h"

#include <algorithm>
#include <array>
#include <set>

namespace domv {

namespace {

const std::array<Brennstoffart, 41> kBrennstoffe{{
    {11, QStringLiteral("Öl in Liter"), QStringLiteral("Liter")},
    {12, QStringLiteral("Öl in KG"), QStringLiteral("KG")},
    {19, QStringLiteral("Öl laut Uhr"), QStringLiteral("laut Uhr")},
    {22, QStringLiteral("Koks in KG"), QStringLiteral("KG")},
    {33, QStringLiteral("Leichtes Erdgas in m³"), QStringLiteral("m³")},
    {34, QStringLiteral("Leichtes Erdgas in kWh"), QStringLiteral("kWh")},
    {35, QStringLiteral("Leichtes Erdgas in MWh"), QStringLiteral("MWh")},
    {36, QStringLiteral("Leichtes Erdgas in GJ"), QStringLiteral("GJ")},
    {44, QStringLiteral("Fernwärme in kWh"), QStringLiteral("kWh")},
    {45, QStringLiteral("Fernwärme in MWh"), QStringLiteral("MWh")},
    {46, QStringLiteral("Fernwärme in GJ"), QStringLiteral("GJ")},
    {47, QStringLiteral("Fernwärme in Tonnen"), QStringLiteral("t")},
    {51, QStringLiteral("Flüssiggas in Liter"), QStringLiteral("Liter")},
    {52, QStringLiteral("Flüssiggas in KG"), QStringLiteral("KG")},
    {53, QStringLiteral("Flüssiggas in m³"), QStringLiteral("m³")},
    {64, QStringLiteral("Strom in kWh"), QStringLiteral("kWh")},
    {65, QStringLiteral("Strom in MWh"), QStringLiteral("MWh")},
    {73, QStringLiteral("Kokereigas in m³"), QStringLiteral("m³")},
    {74, QStringLiteral("Kokereigas in kWh"), QStringLiteral("kWh")},
    {75, QStringLiteral("Kokereigas in MWh"), QStringLiteral("MWh")},
    {76, QStringLiteral("Kokereigas in GJ"), QStringLiteral("GJ")},
    {93, QStringLiteral("Schweres Erdgas in m³"), QStringLiteral("m³")},
    {94, QStringLiteral("Schweres Erdgas in kWh"), QStringLiteral("kWh")},
    {95, QStringLiteral("Schweres Erdgas in MWh"), QStringLiteral("MWh")},
    {96, QStringLiteral("Schweres Erdgas in GJ"), QStringLiteral("GJ")},
    {123, QStringLiteral("Holzpellets in kg"), QStringLiteral("kg")},
    {124, QStringLiteral("Holzpellets in Tonnen"), QStringLiteral("t")},
    {125, QStringLiteral("Holzpellets in kWh"), QStringLiteral("kWh")},
    {142, QStringLiteral("Nahwärme in kWh"), QStringLiteral("kWh")},
    {143, QStringLiteral("Nahwärme in MWh"), QStringLiteral("MWh")},
    {148, QStringLiteral("Fernwärme in m³"), QStringLiteral("m³")},
    {150, QStringLiteral("Flüssiggas in kWh"), QStringLiteral("kWh")},
    {197, QStringLiteral("Holz in Ster"), QStringLiteral("Ster")},
    {198, QStringLiteral("Holz (lufttrocken) in kg"), QStringLiteral("KG")},
    {199, QStringLiteral("Holzhackschnitzel in SRm"), QStringLiteral("SRm")},
    {200, QStringLiteral("Erdwärme"), QString()},
    {201, QStringLiteral("Schweres Heizöl in Liter"), QStringLiteral("Liter")},
    {202, QStringLiteral("Braunkohle in kg"), QStringLiteral("KG")},
    {203, QStringLiteral("Steinkohle in kg"), QStringLiteral("KG")},
    {204, QStringLiteral("Bio-Gas in cbm"), QStringLiteral("m³")},
    {205, QStringLiteral("Bio-Gas in kWh"), QStringLiteral("kWh")},
}};

const std::set<int> kOhneBestand{33, 34, 35, 36, 44, 45, 46, 53, 64, 65, 73, 74, 75, 76, 93, 94, 95, 96, 122, 142, 143,
                                 147, 148, 197, 198, 199, 200, 202, 203, 204, 205};

QVariant optional(const std::optional<double>& v)
{
    return v ? QVariant(*v) : QVariant();
}

QString p(const char* name)
{
    return QString::fromLatin1(name);
}

// The share column of a key: S1 … S99, from a key number read from the database.
QString anteilSpalte(int schluessel)
{
    if (schluessel < 1 || schluessel > 99)
        return QStringLiteral("cast(null as numeric(18,4))");
    return QStringLiteral("A.S%1").arg(schluessel);
}
}

namespace Brennstoffe {
std::optional<Brennstoffart> finde(int code)
{
    for (const Brennstoffart& b : kBrennstoffe)
        if (b.code == code)
            return b;
    return std::nullopt;
}

bool ohneBestand(int code)
{
    return kOhneBestand.count(code) > 0;
}
}

const QString Exportdaten::kMsgKeineBrennstoffart = QStringLiteral(
    "Für das entsprechende Objekt wurde noch keine Brennstoffart gewählt.\r"
    "Bitte wählen Sie zuerst in Domvira unter :\r"
    "Register Abrechnungen -> Heizkosten -> Heizkostenabrechnung - Heizkostenabrechnung über Fremdabrechner,\r"
    "die gewünschte Brennstoffart aus.");
const QString Exportdaten::kMsgKeinKonto = QStringLiteral(
    "Dem Objekt wurde kein Konto für die externe Heizkostenabrechnung zugeordnet.\r"
    "Bitte weisen Sie dem Objekt unter:  Haus-Kontenrahmen-Konten \r"
    "ein Konto für die externe Heizkostenabrechnung zu.");
const QString Exportdaten::kMsgEndbestand = QStringLiteral("Bitte geben Sie mindestens einen Endbestand Datum an.");
const QString Exportdaten::kMsgZeitraumFolge =
    QStringLiteral("Der Abrechnungszeit-Anfang muß vor dem Abrechnungszeit-Ende liegen.");
const QString Exportdaten::kMsgQmHeiz =
    QStringLiteral("Bitte geben Sie den Umlageschlüssel für die qm Wohnfläche Heizung an.");
const QString Exportdaten::kMsgQmWarmw =
    QStringLiteral("Bitte geben Sie den Umlageschlüssel für die qm Wohnfläche Warmwasser an.");

QString Exportdaten::leerstandText(int enr)
{
    return QStringLiteral("Es können keine Abrechnungdaten erstellt werden, da Leerstände in der Wohneinheit %1 vorhanden sind.")
        .arg(enr);
}

QString Exportdaten::keineEinheitText(const QString& hausNr)
{
    return QStringLiteral("Es können keine Abrechnungdaten erstellt werden, da keine Wohneinheit für Objekt %1 gefunden "
                          "werden konnten.")
        .arg(hausNr);
}

struct Exportdaten::Buchung {
    qint64 bnr = 0;
    QDate wdatum;
    double betrag = 0;
    std::optional<double> mwstProzent;
    double menge = 0;
    QString kontoStr; // empty: the account has no number text
    QString kontoName;
    int iheizext = 0;
};

struct Exportdaten::Wohnzeit {
    int enr = 0;
    QString ebez;
    QDate von, bis;
    QVariant anteilId;
    QString name, vname, mwstAusw;
    QVariant qm, qmWarmw;
    QString abrFirmaId;
};

Exportdaten::Exportdaten(Database& db)
    : m_db(db)
{
}

void Exportdaten::anzeigen()
{
    if (m_anzeige)
        m_anzeige(m_position, m_maximum);
}

// ---- Current house ----------------------------------------------------------------------------

Exportdaten::Auswahl Exportdaten::GetSelectedObject(const QString& eintrag)
{
    bool ok = false;
    const int onr = eintrag.left(3).toInt(&ok);
    if (!ok)
        return Auswahl::NichtGefunden;
    Query q(m_db, QStringLiteral("select OBEZ, OSTRASSE, OPLZORT, BSONST, HKVON, HKBIS, BKVON, BKBIS, EXTHEIZART "
                                 "from OBJEKTE where ONR = :ONR"));
    q.bind(p("ONR"), onr);
    q.exec();
    if (!q.next())
        return Auswahl::NichtGefunden;
    Haus h;
    h.onr = onr;
    h.obez = q.value(p("OBEZ")).toString();
    h.ostrasse = q.value(p("OSTRASSE")).toString();
    h.oplzort = q.value(p("OPLZORT")).toString();
    h.liegenschaftsNr = m_haus.onr == onr ? m_haus.liegenschaftsNr : QString();
    // A code not in the table keeps the texts the fuel page showed last.
    h.brennstoffName = m_haus.brennstoffName;
    h.einheit = m_haus.einheit;
    if (q.value(p("EXTHEIZART")).isNull()) {
        q.close();
        m_haus = h;
        MsgDlg(kMsgKeineBrennstoffart, MsgKind::Information);
        return Auswahl::KeineBrennstoffart;
    }
    h.brennstoff = q.value(p("EXTHEIZART")).toInt();
    h.art = q.value(p("BSONST")).isNull() ? QString() : QString::number(q.value(p("BSONST")).toInt());
    q.close();
    m_haus = h;
    const auto z = Exportliste::abrechnungszeitraum(m_db, onr);
    if (!z)
        return Auswahl::KeinZeitraum;
    m_haus.von = z->first;
    m_haus.bis = z->second;
    return Auswahl::Ok;
}

void Exportdaten::zeitraumUebernehmen(const QDate& von, const QDate& bis)
{
    UnitOfWork uow(m_db);
    const QString sql = m_haus.art == QStringLiteral("1")
                            ? QStringLiteral("update OBJEKTE set BKVON = :VON, BKBIS = :BIS where ONR = :ONR")
                            : QStringLiteral("update OBJEKTE set HKVON = :VON, HKBIS = :BIS where ONR = :ONR");
    m_db.execute(sql, {{p("VON"), von}, {p("BIS"), bis}, {p("ONR"), m_haus.onr}});
    uow.commit();
}

// ---- Costs ------------------------------------------------------------------------------------

void Exportdaten::SetKosten(const Buchung& b, int kategorie, int schluessel, const QString& kennzeichen, double betrag,
                            double mwstBetrag, std::optional<double> menge, int hdArt, double hdBetrag)
{
    Query& q = m_db.prepared(QStringLiteral(
        "insert into HK_KOSTEN (ID, ONR, IHEIZEXT, KONTOSTR, KOSTENSCHLUESSEL, KOSTENART, KENNZEICHEN, RECHNUNGSDATUM, "
        "BETRAG, MWST, WAEHRUNG, MENGE, HDART, HDBETRAG) values (:ID, :ONR, :IHEIZEXT, :KONTOSTR, :KS, :KOSTENART, "
        ":KENNZEICHEN, :DATUM, :BETRAG, :MWST, :WAEHRUNG, :MENGE, :HDART, :HDBETRAG)"));
    q.bind(p("ID"), m_db.genId(QStringLiteral("HK_KOSTEN_ID_GEN")));
    q.bind(p("ONR"), m_haus.onr);
    q.bind(p("IHEIZEXT"), kategorie);
    q.bind(p("KONTOSTR"), b.kontoStr.left(8));
    q.bind(p("KS"), schluessel);
    q.bind(p("KOSTENART"), b.kontoName.left(23));
    q.bind(p("KENNZEICHEN"), kennzeichen);
    q.bind(p("DATUM"), b.wdatum);
    q.bind(p("BETRAG"), betrag);
    q.bind(p("MWST"), b.mwstProzent ? QVariant(mwstBetrag) : QVariant());
    q.bind(p("WAEHRUNG"), (Vars ? Vars->Geldsymbol : QString()).left(4));
    q.bind(p("MENGE"), schluessel == 19 && menge ? QVariant(*menge) : QVariant());
    q.bind(p("HDART"), hdArt);
    q.bind(p("HDBETRAG"), Money::Round2(hdBetrag));
    q.exec();
}

namespace {
// The VAT contained in a gross amount at a rate, in cents.
double enthalteneMwst(double betrag, const std::optional<double>& prozent)
{
    if (!prozent)
        return 0;
    return Money::Round2(betrag - betrag * 100.0 / (100.0 + *prozent));
}
}

bool Exportdaten::kostenZeilen(const Buchung& b, int kategorie, int schluessel, const QString& kennzeichen, bool mitMenge)
{
    if (b.kontoStr.isEmpty()) {
        MsgDlg(kMsgKeinKonto, MsgKind::Error);
        return false;
    }
    const std::optional<double> menge = mitMenge ? std::optional<double>(b.menge) : std::nullopt;
    if (!ArgeDatei::neuStd()) {
        SetKosten(b, kategorie, schluessel, kennzeichen, b.betrag, enthalteneMwst(b.betrag, b.mwstProzent), menge, 0, 0);
        return true;
    }
    // Household-service parts: the posting counts once. The first row carries its amount
    // (and quantity), each further row only its own household part.
    Query& hd = m_db.prepared(QStringLiteral("select ART, BETRAG from HDBUCH where BNR = :BNR order by ART, NR"));
    hd.bind(p("BNR"), b.bnr);
    hd.exec();
    std::vector<std::pair<int, double>> teile;
    while (hd.next())
        teile.emplace_back(hd.value(0).toInt(), hd.value(1).toDouble());
    hd.close();
    if (teile.empty()) {
        SetKosten(b, kategorie, schluessel, kennzeichen, b.betrag, enthalteneMwst(b.betrag, b.mwstProzent), menge, 0, 0);
        return true;
    }
    bool erste = true;
    for (const auto& [art, betrag] : teile) {
        if (erste)
            SetKosten(b, kategorie, schluessel, kennzeichen, b.betrag, enthalteneMwst(b.betrag, b.mwstProzent), menge, art,
                      betrag);
        else
            SetKosten(b, kategorie, schluessel, kennzeichen, 0, 0, menge ? std::optional<double>(0.0) : std::nullopt, art,
                      betrag);
        erste = false;
    }
    return true;
}

bool Exportdaten::GetKosten()
{
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from HK_KOSTEN where ONR = :ONR"), {{p("ONR"), m_haus.onr}});
    const bool ohneBestand = Brennstoffe::ohneBestand(m_haus.brennstoff);
    const SqlParams params{{p("ONR"), m_haus.onr}, {p("VON"), m_haus.von}, {p("BIS"), m_haus.bis}};

    auto lesen = [&](const QString& sql) {
        std::vector<Buchung> out;
        Query q(m_db, sql);
        q.bind(params);
        q.exec();
        while (q.next()) {
            Buchung b;
            b.bnr = q.value(p("BNR")).toLongLong();
            b.wdatum = q.value(p("WDATUM")).toDate();
            b.betrag = q.value(p("BETRAG")).toDouble();
            if (!q.value(p("MWST")).isNull())
                b.mwstProzent = q.value(p("MWST")).toDouble();
            b.menge = q.value(p("BRENNSTMENGE")).toDouble();
            b.kontoStr = q.value(p("KNRSTR")).toString().trimmed();
            b.kontoName = q.value(p("KBEZ")).toString();
            b.iheizext = q.value(p("IHEIZEXT")).toInt();
            // A reversal: class 24 on the debit and class 1 on the credit side.
            if (q.value(p("ARTSOLL")).toInt() == 24 && q.value(p("ARTHABEN")).toInt() == 1) {
                b.betrag = -b.betrag;
                b.menge = -b.menge;
            }
            out.push_back(std::move(b));
        }
        return out;
    };

    // Fuel costs: without stock every posting touching a fuel account, with stock the
    // postings on the fuel account that carry a quantity.
    const std::vector<Buchung> brennstoff = lesen(
        ohneBestand
            ? QStringLiteral(
                  "select B.BNR, B.WDATUM, B.BETRAG, B.MWST, B.BRENNSTMENGE, B.ARTSOLL, B.ARTHABEN, KS.KNRSTR, KS.KBEZ, "
                  "10 as IHEIZEXT from BUCHUNG B left join KONTEN KS on KS.ONR = B.ONRSOLL and KS.KNR = B.KSOLL "
                  "where B.WDATUM between :VON and :BIS and ("
                  "(B.ONRSOLL = :ONR and exists (select 1 from KONTEN K where K.ONR = :ONR and K.KNR = B.KSOLL and K.IHEIZEXT = 10)) "
                  "or (B.ONRHABEN = :ONR and exists (select 1 from KONTEN K where K.ONR = :ONR and K.KNR = B.KHABEN and K.IHEIZEXT = 10))) "
                  "order by B.WDATUM, KS.KBEZ, B.BNR")
            : QStringLiteral(
                  "select B.BNR, B.WDATUM, B.BETRAG, B.MWST, B.BRENNSTMENGE, B.ARTSOLL, B.ARTHABEN, K.KNRSTR, K.KBEZ, "
                  "K.IHEIZEXT from BUCHUNG B join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
                  "where B.ONRSOLL = :ONR and K.IHEIZEXT = 10 and B.BRENNSTMENGE > 0 and B.WDATUM between :VON and :BIS "
                  "order by B.WDATUM, K.KBEZ, B.BNR"));
    if (ohneBestand && !ArgeDatei::neuStd()) {
        // Edition 2.1 knows one cost item of a fuel without stock: the period's totals.
        if (!brennstoff.empty()) {
            Buchung summe = brennstoff.back();
            summe.betrag = 0;
            summe.menge = 0;
            for (const Buchung& b : brennstoff) {
                summe.betrag += b.betrag;
                summe.menge += b.menge;
            }
            summe.betrag = Money::Round2(summe.betrag);
            if (summe.kontoStr.isEmpty()) {
                MsgDlg(kMsgKeinKonto, MsgKind::Error);
                return false;
            }
            SetKosten(summe, 10, 19, QStringLiteral(" "), summe.betrag, enthalteneMwst(summe.betrag, summe.mwstProzent),
                      summe.menge, 0, 0);
        }
    } else {
        for (const Buchung& b : brennstoff)
            if (!kostenZeilen(b, 10, 19, QStringLiteral(" "), true))
                return false;
    }
    m_position += m_maximum / 6;
    anzeigen();

    // Additional costs by the debit account's category.
    const std::vector<Buchung> weitere = lesen(QStringLiteral(
        "select B.BNR, B.WDATUM, B.BETRAG, B.MWST, B.BRENNSTMENGE, B.ARTSOLL, B.ARTHABEN, K.KNRSTR, K.KBEZ, K.IHEIZEXT "
        "from BUCHUNG B join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
        "where B.ONRSOLL = :ONR and K.IHEIZEXT in (20, 30, 40, 50) and B.WDATUM between :VON and :BIS "
        "order by B.WDATUM, K.KBEZ, B.BNR"));
    for (const Buchung& b : weitere) {
        int schluessel = 29;
        QString kennzeichen = QStringLiteral(" ");
        switch (b.iheizext) {
        case 30:
            schluessel = 39;
            kennzeichen = QStringLiteral("W");
            break;
        case 40:
            schluessel = 49;
            kennzeichen = QStringLiteral("K");
            break;
        case 50:
            kennzeichen = QStringLiteral("H");
            break;
        default:
            break;
        }
        if (!kostenZeilen(b, b.iheizext, schluessel, kennzeichen, false))
            return false;
    }
    uow.commit();
    m_position += m_maximum / 6;
    anzeigen();
    return true;
}

// ---- Fuel stock -------------------------------------------------------------------------------

void Exportdaten::SetObjectData()
{
    const QString ob = m_db.scalar(QStringLiteral("select first 1 ORDNUNGSBEGRIFF from SET_A where ONR = :ONR "
                                                  "order by ORDNUNGSBEGRIFF"),
                                   {{p("ONR"), m_haus.onr}})
                           .toString();
    m_haus.liegenschaftsNr = ob.left(9);
    if (const auto b = Brennstoffe::finde(m_haus.brennstoff)) {
        m_haus.brennstoffName = b->name;
        m_haus.einheit = b->einheit;
    }
}

std::optional<Exportdaten::Bestand> Exportdaten::gespeicherterBestand() const
{
    Query q(m_db, QStringLiteral("select first 1 ANFANGSBESTAND, ANFANGSBETRAG, ANFANGSDATUM, ENDBESTAND, ENDBETRAG, "
                                 "ENDDATUM from SET_B where ONR = :ONR order by ID desc"));
    q.bind(p("ONR"), m_haus.onr);
    q.exec();
    if (!q.next())
        return std::nullopt;
    auto zahl = [&](const char* f) {
        const QVariant v = q.value(p(f));
        return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    Bestand b;
    b.anfangMenge = zahl("ANFANGSBESTAND");
    b.anfangBetrag = zahl("ANFANGSBETRAG");
    b.endMenge = zahl("ENDBESTAND");
    b.endBetrag = zahl("ENDBETRAG");
    b.anfangDatum = q.value(p("ANFANGSDATUM")).toDate();
    b.endDatum = q.value(p("ENDDATUM")).toDate();
    return b;
}

bool Exportdaten::SetBSatz(const Bestand& b)
{
    const bool ohneBestand = Brennstoffe::ohneBestand(m_haus.brennstoff);
    if (!ohneBestand && !b.endMenge) {
        MsgDlg(kMsgEndbestand, MsgKind::Information);
        return false;
    }
    UnitOfWork uow(m_db);
    // One row per house: a row left under an earlier Liegenschafts-Nr goes as well.
    m_db.execute(QStringLiteral("delete from SET_B where ONR = :ONR"), {{p("ONR"), m_haus.onr}});
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    m_db.execute(QStringLiteral("insert into SET_B (ORDNUNGSBEGRIFF, ONR, RUECKGABEWAEHRUNG, ABRVON, ABRBIS, BRENNSTOFFART, "
                                "ANFANGSDATUM, ENDDATUM, ANFANGSBESTAND, ANFANGSBETRAG, ENDBESTAND, ENDBETRAG) values (:OB, "
                                ":ONR, :W, :VON, :BIS, :ART, :AD, :ED, :AM, :AB, :EM, :EB)"),
                 {{p("OB"), m_haus.liegenschaftsNr},
                  {p("ONR"), m_haus.onr},
                  {p("W"), geld.left(1)},
                  {p("VON"), m_haus.von},
                  {p("BIS"), m_haus.bis},
                  {p("ART"), m_haus.brennstoff},
                  {p("AD"), b.anfangDatum.isValid() ? QVariant(b.anfangDatum) : QVariant()},
                  {p("ED"), b.endDatum.isValid() ? QVariant(b.endDatum) : QVariant()},
                  {p("AM"), ohneBestand ? QVariant() : optional(b.anfangMenge)},
                  {p("AB"), ohneBestand ? QVariant() : optional(b.anfangBetrag)},
                  {p("EM"), ohneBestand ? QVariant() : optional(b.endMenge)},
                  {p("EB"), ohneBestand ? QVariant() : optional(b.endBetrag)}});
    uow.commit();
    return true;
}

// ---- Occupants --------------------------------------------------------------------------------

std::vector<Exportdaten::Wohnzeit> Exportdaten::GetWohnBew(const QmSchluessel& qm)
{
    Query q(m_db, QStringLiteral("select W.EBEZ, B.ENR, B.VBEGINN as BEGINN, B.VENDE as ENDE, B.BNAME as NAME, "
                                 "B.BVNAME as VNAME, B.BMWSTAUSW as MWSTAUSW, %1 as QM, %2 as QMW, A.ID "
                                 "from BEWOHNER B join ANTEILE A on A.ONR = B.ONR and A.KNR = B.KNR "
                                 "left join WOHNUNG W on W.ONR = B.ONR and W.ENR = B.ENR "
                                 "where B.ONR = :ONR and B.ENR in (select S.ENR from SET_A S where S.ONR = :ONR) "
                                 "and (B.VBEGINN < :BIS or B.VBEGINN is null) and (B.VENDE > :VON or B.VENDE is null) "
                                 "order by B.ENR, B.VBEGINN")
                      .arg(anteilSpalte(qm.heiz), anteilSpalte(qm.warmw)));
    return wohnzeitenLesen(q);
}

std::vector<Exportdaten::Wohnzeit> Exportdaten::GetWohnEig(const QmSchluessel& qm)
{
    Query q(m_db, QStringLiteral("select W.EBEZ, E.ENR, E.EZBEGINN as BEGINN, E.EZENDE as ENDE, G.ENAME as NAME, "
                                 "G.EVNAME as VNAME, E.EMWSTAUSW as MWSTAUSW, %1 as QM, %2 as QMW, A.ID "
                                 "from EIGENTUEMER E join ANTEILE A on A.ONR = E.ONR and A.KNR = E.KNR "
                                 "left join EIGADR G on G.EIGNR = E.EIGNR "
                                 "left join WOHNUNG W on W.ONR = E.ONR and W.ENR = E.ENR "
                                 "where E.ONR = :ONR and E.ENR in (select S.ENR from SET_A S where S.ONR = :ONR) "
                                 "and (E.EZBEGINN < :BIS or E.EZBEGINN is null) and (E.EZENDE > :VON or E.EZENDE is null) "
                                 "order by E.ENR, E.EZBEGINN")
                      .arg(anteilSpalte(qm.heiz), anteilSpalte(qm.warmw)));
    return wohnzeitenLesen(q);
}

std::vector<Exportdaten::Wohnzeit> Exportdaten::wohnzeitenLesen(Query& q)
{
    q.bind({{p("ONR"), m_haus.onr}, {p("VON"), m_haus.von}, {p("BIS"), m_haus.bis}});
    q.exec();
    std::vector<Wohnzeit> out;
    while (q.next()) {
        Wohnzeit w;
        w.enr = q.value(p("ENR")).toInt();
        w.ebez = q.value(p("EBEZ")).toString();
        const QDate beginn = q.value(p("BEGINN")).toDate(), ende = q.value(p("ENDE")).toDate();
        w.von = beginn.isValid() && beginn >= m_haus.von ? beginn : m_haus.von;
        w.bis = ende.isValid() && ende <= m_haus.bis ? ende : m_haus.bis;
        w.anteilId = q.value(p("ID"));
        w.name = q.value(p("NAME")).toString();
        w.vname = q.value(p("VNAME")).toString();
        w.mwstAusw = q.value(p("MWSTAUSW")).toString();
        w.qm = q.value(p("QM"));
        w.qmWarmw = q.value(p("QMW"));
        out.push_back(std::move(w));
    }
    return out;
}

void Exportdaten::SetEnr(const Wohnzeit& w)
{
    Query& q = m_db.prepared(QStringLiteral(
        "insert into HK_WOHN (ONR, ENR, WOHNVON, WOHNBIS, DOMVIRA_ID, ABRFIRMA_ID, NUTZERNR, EBEZ, NAME, VNAME, QM, QMWARMW, "
        "MWSTAUSW) values (:ONR, :ENR, :VON, :BIS, :DID, :AID, :NNR, :EBEZ, :NAME, :VNAME, :QM, :QMW, :MW)"));
    q.bind(p("ONR"), m_haus.onr);
    q.bind(p("ENR"), w.enr);
    q.bind(p("VON"), w.von);
    q.bind(p("BIS"), w.bis);
    q.bind(p("DID"), w.anteilId.isNull() ? QVariant() : QVariant(w.anteilId.toString()));
    q.bind(p("AID"), w.abrFirmaId.isEmpty() ? QVariant() : QVariant(w.abrFirmaId));
    q.bind(p("NNR"), m_haus.nr() + QStringLiteral("%1").arg(w.enr, 3, 10, QChar(u'0')));
    // The work table's columns are narrower than the master data's: cut, never refused.
    q.bind(p("EBEZ"), w.ebez.left(20));
    q.bind(p("NAME"), w.name.isEmpty() ? QVariant() : QVariant(w.name.left(20)));
    q.bind(p("VNAME"), w.vname.isEmpty() ? QVariant() : QVariant(w.vname.left(20)));
    q.bind(p("QM"), w.qm.isNull() ? QVariant() : QVariant(w.qm.toDouble()));
    q.bind(p("QMW"), w.qmWarmw.isNull() ? QVariant() : QVariant(w.qmWarmw.toDouble()));
    q.bind(p("MW"), w.mwstAusw == QStringLiteral("J") ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
}

int Exportdaten::CheckEinheiten(std::vector<Wohnzeit>& zeiten)
{
    std::stable_sort(zeiten.begin(), zeiten.end(), [](const Wohnzeit& a, const Wohnzeit& b) {
        return a.enr != b.enr ? a.enr < b.enr : a.von < b.von;
    });
    const QString haus = m_haus.nr();
    for (size_t i = 0; i < zeiten.size();) {
        size_t ende = i;
        while (ende < zeiten.size() && zeiten[ende].enr == zeiten[i].enr)
            ++ende;
        const int enr = zeiten[i].enr;
        const QString nutzer = haus + QStringLiteral("%1").arg(enr, 3, 10, QChar(u'0'));
        if (zeiten[i].von == m_haus.von && zeiten[i].bis == m_haus.bis) {
            // One occupant for the whole period; any further period of the unit overlaps it.
            if (ende - i > 1)
                return enr;
            zeiten[i].abrFirmaId = nutzer + QStringLiteral(".00");
        } else {
            if (zeiten[i].von != m_haus.von || zeiten[ende - 1].bis != m_haus.bis)
                return enr;
            for (size_t k = i; k < ende; ++k) {
                if (k > i && zeiten[k].von != zeiten[k - 1].bis.addDays(1))
                    return enr;
                if (zeiten[k].bis < zeiten[k].von)
                    return enr;
                zeiten[k].abrFirmaId = nutzer + QStringLiteral(".%1").arg(int(k - i), 2, 10, QChar(u'0'));
            }
        }
        i = ende;
    }
    return 0;
}

bool Exportdaten::GetEinheiten(const QmSchluessel& qm)
{
    std::vector<Wohnzeit> zeiten;
    if (m_haus.art == QStringLiteral("1")) {
        // The owners' read names itself; the tenants' reaches the general error display.
        try {
            zeiten = GetWohnEig(qm);
        } catch (const DbError&) {
            throw Schrittfehler(QStringLiteral("0022"), QStringLiteral("Get_WohnEig"));
        }
    } else {
        zeiten = GetWohnBew(qm);
    }
    m_maximum = 3 * int(zeiten.size());
    m_position = 0;
    anzeigen();
    if (zeiten.empty()) {
        MsgDlg(keineEinheitText(m_haus.nr()), MsgKind::Information, MsgButton::OK, 16);
        return false;
    }
    // The chain is checked before anything is written: a unit with a gap or with two
    // periods of the same dates is named and the house's rows stay as they were.
    if (const int enr = CheckEinheiten(zeiten)) {
        MsgDlg(leerstandText(enr), MsgKind::Information, MsgButton::OK, 16);
        return false;
    }
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from HK_WOHN where ONR = :ONR"), {{p("ONR"), m_haus.onr}});
    for (const Wohnzeit& w : zeiten) {
        SetEnr(w);
        ++m_position;
        anzeigen();
    }
    uow.commit();
    return true;
}

// ---- m² keys ----------------------------------------------------------------------------------

QStringList Exportdaten::schluesselListe(Database& db, int onr, const QString& art)
{
    const QString sql = art == QStringLiteral("1")
                            ? QStringLiteral("select distinct NR, BEZ from EUSCHLU where ONR = :ONR and NR is not null order by NR")
                            : QStringLiteral("select distinct NR, BEZ from BUSCHLU where ONR = :ONR and NR is not null order by NR");
    Query q(db, sql);
    q.bind(p("ONR"), onr);
    q.exec();
    QStringList out;
    while (q.next())
        out << QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed());
    return out;
}

Exportdaten::QmSchluessel Exportdaten::qmSchluesselLesen(Database& db, int onr)
{
    Query q(db, QStringLiteral("select QMHEIZSCHLUESSEL, QMHEIZBEZ, QMWARMWSCHLUESSEL, QMWARMWBEZ from UMLAGE where ONR = :ONR"));
    q.bind(p("ONR"), onr);
    q.exec();
    QmSchluessel s;
    if (q.next()) {
        s.heiz = q.value(0).toInt();
        s.heizBez = q.value(1).toString().trimmed();
        s.warmw = q.value(2).toInt();
        s.warmwBez = q.value(3).toString().trimmed();
    }
    return s;
}

void Exportdaten::qmSchluesselSpeichern(Database& db, int onr, const QmSchluessel& qm, bool heiz, bool warmw)
{
    UnitOfWork uow(db);
    if (heiz)
        db.execute(QStringLiteral("update or insert into UMLAGE (ONR, QMHEIZSCHLUESSEL, QMHEIZBEZ) values (:ONR, :NR, :BEZ) "
                                  "matching (ONR)"),
                   {{p("ONR"), onr}, {p("NR"), qm.heiz}, {p("BEZ"), qm.heizBez.left(15)}});
    if (warmw)
        db.execute(QStringLiteral("update or insert into UMLAGE (ONR, QMWARMWSCHLUESSEL, QMWARMWBEZ) values (:ONR, :NR, :BEZ) "
                                  "matching (ONR)"),
                   {{p("ONR"), onr}, {p("NR"), qm.warmw}, {p("BEZ"), qm.warmwBez.left(15)}});
    uow.commit();
}

}
