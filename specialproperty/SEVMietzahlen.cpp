#include "specialproperty/SEVMietzahlen.h"
#include "core/Money.h"
#include "core/db/Database.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU1_DM.h"
#include "receivables/Verwalterverguetung.h"
#include "specialproperty/SEVRegeln.h"

namespace domv {

namespace {

// The eight revenue accounts of a mask as parameters K1..K8; unused places take
// an account that never exists, so the statement text stays the same.
const QString kKonten = QStringLiteral("(:K1, :K2, :K3, :K4, :K5, :K6, :K7, :K8)");

void kontenBinden(Query& q, int maske)
{
    const QList<int> konten = Verwalterverguetung::Erloeskonten(maske);
    for (int i = 0; i < 8; ++i)
        q.bind(QStringLiteral("K%1").arg(i + 1), i < konten.size() ? konten[i] : -1);
}

void einheitBinden(Query& q, int onr, int enr, const QDate& von, const QDate& bis)
{
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KV"), 100000 + enr * 100);
    q.bind(QStringLiteral("KB"), 100000 + enr * 100 + 99);
    q.bind(QStringLiteral("DV"), von);
    q.bind(QStringLiteral("DB"), bis);
}

double zahl(const QVariant& v)
{
    return v.isNull() ? 0.0 : v.toDouble();
}

}

SEVMietzahlen::SEVMietzahlen(Database& db, TMain_DM& dm)
    : m_db(db)
    , m_dm(dm)
{
}

double SEVMietzahlen::IstMieteMonat(int onr, int enr, int maske, const QDate& von, const QDate& bis, int sevknr, bool gutschriften)
{
    if ((maske & 0xFF) == 0)
        return 0.0;
    // Payments booked in the month (by value date: this month, a later one, an
    // earlier one), then payments booked earlier for this month; single
    // payments name the paid kind's account, split ones carry it per part.
    static const QString einzelnImMonat = QStringLiteral(
        "select WDATUM, BETRAG from BUCHUNG where ONRSOLL=:ONR and DATUM between :DV and :DB and KHABEN between :KV and :KB "
        "and KNROP in ")
        + kKonten;
    static const QString einzelnVorher = QStringLiteral(
        "select sum(BETRAG) from BUCHUNG where ONRSOLL=:ONR and WDATUM between :DV and :DB and DATUM<:DV "
        "and KHABEN between :KV and :KB and KNROP in ")
        + kKonten;
    static const QString geteiltImMonat = QStringLiteral(
        "select B.WDATUM, Z.BETRAG from BUCHUNG B join BUCHZAHL Z on Z.BNR=B.BNR where B.ONRSOLL=:ONR and B.ARTOP=0 "
        "and B.DATUM between :DV and :DB and B.KHABEN between :KV and :KB and Z.KNR in ")
        + kKonten;
    static const QString geteiltVorher = QStringLiteral(
        "select sum(Z.BETRAG) from BUCHUNG B join BUCHZAHL Z on Z.BNR=B.BNR where B.ONRSOLL=:ONR and B.ARTOP=0 "
        "and B.WDATUM between :DV and :DB and B.DATUM<:DV and B.KHABEN between :KV and :KB and Z.KNR in ")
        + kKonten;

    double summe = 0.0;
    for (const QString* sql : {&einzelnImMonat, &geteiltImMonat}) {
        // The rows are read first: a credit for another contract writes while
        // the statement would still be open.
        QList<QPair<QDate, double>> zahlungen;
        {
            Query& q = m_db.prepared(*sql);
            einheitBinden(q, onr, enr, von, bis);
            kontenBinden(q, maske);
            q.exec();
            while (q.next())
                zahlungen.append({q.value(0).toDate(), zahl(q.value(1))});
            q.close();
        }
        for (const auto& [wdatum, betrag] : zahlungen) {
            if (!wdatum.isValid() || (wdatum >= von && wdatum <= bis))
                summe += betrag;
            else if (wdatum < von && MietgutschriftFremdvertrag(onr, enr, wdatum, betrag, sevknr, gutschriften) == sevknr)
                summe += betrag;
            // A value date after the month: that month takes it.
        }
    }
    for (const QString* sql : {&einzelnVorher, &geteiltVorher}) {
        Query& q = m_db.prepared(*sql);
        einheitBinden(q, onr, enr, von, bis);
        kontenBinden(q, maske);
        q.exec();
        if (q.next())
            summe += zahl(q.value(0));
        q.close();
    }
    return summe;
}

int SEVMietzahlen::MietgutschriftFremdvertrag(int onr, int enr, const QDate& wertstellung, double betrag, int sevknr,
                                              bool gutschriften)
{
    // The data model allows one contract per unit at a time; should two cover
    // the date, the later one takes the payment.
    int gefunden = -1;
    QVariant bank;
    int belegnr = 0;
    {
        Query q(m_db, QStringLiteral("select SEVKNR, SEVBANKNR, BELEGNR from SEVERTRAG where ONR=:ONR and SEVKNR between :V and :B "
                                     "and DATUMVON<=:D and DATUMBIS>=:D order by DATUMVON desc"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("V"), SEVRegeln::vertragsKonto(enr));
        q.bind(QStringLiteral("B"), SEVRegeln::vertragsKonto(enr) + 99);
        q.bind(QStringLiteral("D"), wertstellung);
        q.exec();
        if (!q.next())
            return -1;
        gefunden = q.value(0).toInt();
        bank = q.value(1);
        belegnr = q.value(2).isNull() ? 0 : q.value(2).toInt();
    }
    if (gefunden == sevknr || !gutschriften)
        return gefunden;
    Posten p;
    p.onr = onr;
    p.sevknr = gefunden;
    p.knr = SEVRegeln::Mietgutschrift;
    p.sevbanknr = bank;
    p.datum = Sollstellungsdatum;
    p.buchdatum = Sollstellungsdatum;
    p.betrag = betrag;
    p.belegnr = belegnr + 1;
    p.text = (QStringLiteral("Mietgutschrift für Monat ") + wertstellung.toString(QStringLiteral("MM.yy")) + u' '
              + TU1_DM::SEVKontoBezeichnung(m_db, gefunden, onr))
                 .left(70);
    p.jahrMonat = JahrMonat;
    PostenSchreiben(p);
    m_db.execute(QStringLiteral("update SEVERTRAG set BELEGNR=:N where ONR=:ONR and SEVKNR=:S"),
                 {{QStringLiteral("N"), p.belegnr}, {QStringLiteral("ONR"), onr}, {QStringLiteral("S"), gefunden}});
    ++m_fremdgutschriften;
    return gefunden;
}

double SEVMietzahlen::SollMieteMonat(int onr, int enr, int maske, const QDate& von, const QDate& bis)
{
    if ((maske & 0xFF) == 0)
        return 0.0;
    static const QString sql = QStringLiteral("select sum(BETRAG) from BUCHUNG where ONRSOLL=:ONR and DATUM between :DV and :DB "
                                              "and KSOLL between :KV and :KB and KHABEN in ")
                               + kKonten;
    Query& q = m_db.prepared(sql);
    einheitBinden(q, onr, enr, von, bis);
    kontenBinden(q, maske);
    q.exec();
    const double summe = q.next() ? zahl(q.value(0)) : 0.0;
    q.close();
    return summe;
}

bool SEVMietzahlen::Ueberschneidung(const QVariant& vbeginn, const QVariant& vende, const QDate& von, const QDate& bis)
{
    const QDate ende = vende.isNull() || !vende.toDate().isValid() ? QDate(9999, 1, 1) : vende.toDate();
    const QDate beginn = vbeginn.isNull() ? QDate() : vbeginn.toDate();
    if (ende < von)
        return false;
    if (beginn.isValid() && beginn > bis)
        return false;
    return true;
}

SEVMietzahlen::Bewohnersatz SEVMietzahlen::BewohnersatzLesen(const Query& q, int ab)
{
    return {q.value(ab).toInt(), q.value(ab + 1), q.value(ab + 2), q.isNull(ab + 3) || q.value(ab + 3).toInt() == 0};
}

SEVMietzahlen::Bewohner SEVMietzahlen::BewohnerImMonat(int onr, int enr, const QDate& von, const QDate& bis)
{
    std::optional<Bewohnersatz> aktuell;
    Query& q = m_db.prepared(QStringLiteral("select KNR, VBEGINN, VENDE, BEWSTATUS from BEWOHNER where ONR=:ONR and KNR=:KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), 100000 + enr * 100);
    q.exec();
    if (q.next())
        aktuell = BewohnersatzLesen(q);
    q.close();
    return BewohnerImMonat(onr, enr, von, bis, aktuell);
}

SEVMietzahlen::Bewohner SEVMietzahlen::BewohnerImMonat(int onr, int enr, const QDate& von, const QDate& bis,
                                                       const std::optional<Bewohnersatz>& aktuell)
{
    auto gewaehlt = [](const Bewohnersatz& s) { return Bewohner{true, s.knr, s.normal}; };
    if (aktuell && Ueberschneidung(aktuell->vbeginn, aktuell->vende, von, bis))
        return gewaehlt(*aktuell);
    Query& q = m_db.prepared(QStringLiteral("select KNR, VBEGINN, VENDE, BEWSTATUS from BEWOHNER where ONR=:ONR and ENR=:ENR order by KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("ENR"), enr);
    q.exec();
    Bewohner b;
    while (q.next()) {
        const Bewohnersatz s = BewohnersatzLesen(q);
        if (Ueberschneidung(s.vbeginn, s.vende, von, bis)) {
            b = gewaehlt(s);
            break;
        }
    }
    q.close();
    return b;
}

double SEVMietzahlen::VZSummeBewohner(int onr, int knr, int maske, const QDate& datum)
{
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    m_dm.GetVZAmounts(onr, knr, betraege, daten, datum, 1.0);
    double summe = 0.0;
    for (int k = 1; k <= 8; ++k)
        if (maske & (1 << (k - 1)))
            summe += betraege[size_t(k)];
    return summe;
}

double SEVMietzahlen::HausgeldEigentuemer(int onr, int eigknr, const QDate& datum)
{
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    m_dm.GetVZAmounts(onr, eigknr, betraege, daten, datum, 1.0);
    double summe = 0.0;
    for (int k = 1; k <= 8; ++k)
        summe += betraege[size_t(k)];
    return summe;
}

SEVMietzahlen::Termin SEVMietzahlen::HausgeldTermin(int onr)
{
    Query q(m_db, QStringLiteral("select SOLL, MONAT from VORAUSZ where ONR=:ONR and KKLASSE=15 order by NR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.exec();
    Termin t;
    if (q.next()) {
        t.code = q.value(0).isNull() ? 0 : q.value(0).toInt();
        t.position = q.value(1).isNull() ? 0 : q.value(1).toInt();
    }
    return t;
}

bool SEVMietzahlen::HausgeldFaellig(int code, int position, int monat)
{
    switch (code) {
    case 1:
        return true;
    case 2:
        return (monat - 1) % 3 + 1 == position;
    case 3:
        return (monat - 1) % 6 + 1 == position;
    case 4:
        return monat == position;
    case 5:
        return (monat - 1) % 2 + 1 == position;
    default:
        return false;
    }
}

double SEVMietzahlen::VertragSaldo(int onr, int sevknr)
{
    return zahl(Wert(m_db, QStringLiteral("select sum(case when KNR in (60, 64) then BETRAG when KNR between 50 and 54 then -BETRAG "
                                           "else 0 end) from SEVMIETEN where ONR=:ONR and SEVKNR=:S"),
                            {{QStringLiteral("ONR"), onr}, {QStringLiteral("S"), sevknr}}));
}

double SEVMietzahlen::SonderruecklageSaldo(int onr, int sevknr)
{
    return zahl(Wert(m_db, QStringLiteral("select sum(BETRAG) from SEVMIETEN where ONR=:ONR and SEVKNR=:S and KNR=52"),
                            {{QStringLiteral("ONR"), onr}, {QStringLiteral("S"), sevknr}}));
}

double SEVMietzahlen::WohnungQM(int onr, int enr, int uschlqm)
{
    const int spalte = uschlqm + 1;
    if (spalte < 1 || spalte > 99)
        return 0.0;
    // The column name is made from a checked number; house and account are parameters.
    return zahl(Wert(m_db, QStringLiteral("select S%1 from ANTEILE where ONR=:ONR and KNR=:KNR").arg(spalte),
                            {{QStringLiteral("ONR"), onr}, {QStringLiteral("KNR"), 100000 + enr * 100}}));
}

void SEVMietzahlen::PostenSchreiben(const Posten& p)
{
    Query& q = m_db.prepared(QStringLiteral(
        "insert into SEVMIETEN (BNR, ONR, KNR, SEVKNR, DATUM, BELEGNR, BETRAG, TEXT, JAHRMONAT, STATUS, SEVBANKNR, BUCHDATUM) "
        "values (gen_id(SEVMIETEN_BNR_GEN, 1), :ONR, :KNR, :SEVKNR, :DATUM, :BELEGNR, :BETRAG, :TEXT, :JAHRMONAT, :STATUS, "
        ":SEVBANKNR, :BUCHDATUM)"));
    q.bind(QStringLiteral("ONR"), p.onr);
    q.bind(QStringLiteral("KNR"), p.knr);
    q.bind(QStringLiteral("SEVKNR"), p.sevknr);
    q.bind(QStringLiteral("DATUM"), p.datum);
    q.bind(QStringLiteral("BELEGNR"), p.belegnr);
    q.bind(QStringLiteral("BETRAG"), Money::Round2(p.betrag));
    q.bind(QStringLiteral("TEXT"), p.text.left(70));
    q.bind(QStringLiteral("JAHRMONAT"), p.jahrMonat);
    q.bind(QStringLiteral("STATUS"), p.status);
    q.bind(QStringLiteral("SEVBANKNR"), p.sevbanknr);
    q.bind(QStringLiteral("BUCHDATUM"), p.buchdatum);
    q.exec();
}

QVariant SEVMietzahlen::Wert(Database& db, const QString& sql, const SqlParams& params)
{
    Query& q = db.prepared(sql);
    q.bind(params);
    q.exec();
    const QVariant v = q.next() ? q.value(0) : QVariant();
    q.close();
    return v;
}

}
