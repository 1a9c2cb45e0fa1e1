#include "correspondence/TSerienBrForm.h"
#include "core/DateProc.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"

#include <QAnyStringView>
#include <QRegularExpression>
#include <algorithm>
#include <climits>
#include <functional>
#include <cmath>

namespace domv {

namespace {

const char* const kMonatsnamen[] = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                                    "Juli", "August", "September", "Oktober", "November", "Dezember"};

double zahlWert(const TSerienBrForm::Datensatz& d, const QString& spalte)
{
    return d.value(spalte).toDouble();
}

// Column names as keys, made once: the blocks look them up for every recipient.
QStringList namen(std::initializer_list<const char*> spalten)
{
    QStringList l;
    for (const char* c : spalten)
        l << QString::fromLatin1(c);
    return l;
}

// The selects of the tenant and owner blocks: the person row with its unit and
// the five share columns of the side (constant texts and S<key> of the keys).
QString anteilSpalten(const TSerienBrForm::Anteilschluessel& s)
{
    QString t;
    for (int n = 0; n < 5; ++n)
        t += QStringLiteral(", a.%1 as ANTEIL%2").arg(s.spalten[size_t(n)]).arg(n + 1);
    return t;
}

QString einheitSpalten()
{
    QString t = QStringLiteral(", w.ONR as W_ONR, w.ENR as W_ENR, w.ART as W_ART, w.EBEZ as W_EBEZ, w.WNOTIZ as W_WNOTIZ");
    for (int i = 1; i <= 12; ++i)
        t += QStringLiteral(", w.FRINH%1 as W_FRINH%1").arg(i);
    return t;
}

// The person row of a side with its shares and unit: of one account, or (stretch)
// of the accounts from :VON to :BIS with their balance to :DTBIS and, of tenants,
// the deposit paid.
QString personenSql(bool mieter, const TSerienBrForm::Anteilschluessel& s, bool strecke)
{
    const QString konto = strecke ? QStringLiteral(" between :VON and :BIS") : QStringLiteral("=:KNR");
    const QString p = mieter ? QStringLiteral("b") : QStringLiteral("e");
    QString vorrat;
    if (strecke) {
        vorrat = QStringLiteral(", (select SALDO from KONTOSALDO_ALT(%1.ONR, %1.KNR, :DTBIS, 'J', 'N')) as VORRAT_SALDO").arg(p);
        if (mieter)
            vorrat += QStringLiteral(", (select sum(k.BETRAG) from BUCHKAUT k where k.ONR=b.ONR and k.KNR=b.KNR "
                                     "and k.EINZAHLUNG='J') as VORRAT_KAUTION");
    }
    if (mieter)
        return QStringLiteral("select b.*") + anteilSpalten(s) + einheitSpalten() + vorrat
            + QStringLiteral(" from BEWOHNER b left join ANTEILE a on a.ONR=b.ONR and a.KNR=b.KNR "
                             "left join WOHNUNG w on w.ONR=b.ONR and w.ENR=b.ENR where b.ONR=:ONR and b.KNR")
            + konto;
    return QStringLiteral("select e.*, p.*") + anteilSpalten(s) + einheitSpalten() + vorrat
        + QStringLiteral(" from EIGENTUEMER e left join EIGADR p on p.EIGNR=e.EIGNR "
                         "left join ANTEILE a on a.ONR=e.ONR and a.KNR=e.KNR "
                         "left join WOHNUNG w on w.ONR=e.ONR and w.ENR=e.ENR where e.ONR=:ONR and e.KNR")
        + konto;
}

// A stretch is read at once when this many entries of a house ask for it and they
// are at least a quarter of its units (tenant accounts step by 100 per unit).
constexpr int kVorratAb = 8;

const QDate kSaldoBis(2500, 1, 1);

}

TSerienBrForm::Anteilschluessel TSerienBrForm::ShareKeys(bool mieter)
{
    Anteilschluessel s;
    const IniFile ini(TVars::DomvIniFileName());
    for (int n = 0; n < 5; ++n) {
        const int v = ini.readInteger(mieter ? QStringLiteral("BAntZu") : QStringLiteral("EAntZu"), QString::number(n + 1), -1);
        int key = v < 0 ? (mieter ? 1 : 50) : (mieter ? v + 1 : v + 50);
        if (key < 1 || key > 99)
            key = mieter ? 1 : 50;
        s.schluessel[size_t(n)] = key;
        s.spalten[size_t(n)] = QStringLiteral("S%1").arg(key);
        int art = 0;
        if (key == 2 || key == 51)
            art = 1;
        else if (key == 48 || key == 98)
            art = 2;
        else if (key == 49 || key == 99)
            art = 3;
        s.personenArt[size_t(n)] = art;
    }
    return s;
}

const TSerienBrForm::Anteilschluessel& TSerienBrForm::schluessel(bool mieter)
{
    std::optional<Anteilschluessel>& s = m_schluessel[mieter ? 0 : 1];
    if (!m_schluesselMerken || !s)
        s = ShareKeys(mieter);
    return *s;
}

int TSerienBrForm::mahnZeile(int onr, int knr) const
{
    const Dataset* t = kontext.mahnTabelle;
    if (!t || !t->isOpen())
        return -1;
    for (int r = 0; r < t->recordCount(); ++r)
        if (t->value(r, QStringLiteral("ONR")).toInt() == onr && t->value(r, QStringLiteral("KNR")).toInt() == knr)
            return r;
    return -1;
}

void TSerienBrForm::mahnFelder(int r, bool mieter)
{
    const Dataset& t = *kontext.mahnTabelle;
    const double summe = t.value(r, QStringLiteral("BETRAG")).toDouble();
    const int stufe = t.value(r, QStringLiteral("MAXMAHNSTUFE")).toInt();
    double gebuehr = 0.0;
    if (Vars && stufe == 1)
        gebuehr = Vars->MahnGeb1;
    else if (Vars && stufe == 2)
        gebuehr = Vars->MahnGeb2;
    else if (Vars && stufe == 3)
        gebuehr = Vars->MahnGeb3;
    const size_t s = stufe >= 1 && stufe <= 3 ? size_t(stufe) : 1;
    set(249, mieter ? m_bMahnEinl[s] : m_eMahnEinl[s]);
    set(250, mieter ? m_bMahnAbschl[s] : m_eMahnAbschl[s]);
    const int ab = mieter ? 22 : 124;
    // Tenants read the amounts without sign, owners as they stand.
    auto wert = [mieter](double v) { return mieter ? std::abs(v) : v; };
    set(ab, betrag(wert(summe)));
    set(ab + 1, betrag(wert(summe + gebuehr)));
    set(ab + 2, betrag(wert(gebuehr)));
    set(ab + 3, t.value(r, QStringLiteral("OPLISTE")).toString());
}

QVariant TSerienBrForm::saldo(int onr, int knr)
{
    const Vorrat& v = m_vorrat[knr < 200000 ? 0 : 1];
    if (v.deckt(onr, knr))
        if (const auto it = v.salden.constFind(knr); it != v.salden.cend())
            return *it;
    Query& q = m_db.prepared(QStringLiteral("select SALDO from KONTOSALDO_ALT(:ONR, :KNR, :DTBIS, 'J', 'N')"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.bind(QStringLiteral("DTBIS"), kSaldoBis);
    q.exec();
    const QVariant s = q.next() ? q.value(0) : QVariant(0.0);
    q.close();
    return s;
}

void TSerienBrForm::anteile(int ab, const Datensatz& r, const Anteilschluessel& s, int onr, int knr)
{
    for (int n = 0; n < 5; ++n) {
        double wert = 0.0;
        if (s.personenArt[size_t(n)] != 0) {
            Query& q = m_db.prepared(QStringLiteral("select first 1 ANZ from PERSONEN where ONR=:ONR and KNR=:KNR "
                                                    "and PTNR=:PTNR and AB<=:HEUTE order by AB desc"));
            q.bind(QStringLiteral("ONR"), onr);
            q.bind(QStringLiteral("KNR"), knr);
            q.bind(QStringLiteral("PTNR"), s.personenArt[size_t(n)]);
            q.bind(QStringLiteral("HEUTE"), heute());
            q.exec();
            if (q.next())
                wert = q.value(0).toDouble();
            q.close();
        } else {
            static const QStringList anteil = namen({"ANTEIL1", "ANTEIL2", "ANTEIL3", "ANTEIL4", "ANTEIL5"});
            wert = zahlWert(r, anteil[n]);
        }
        set(ab + n, formatFloat(QStringLiteral("#,##0.00"), wert));
    }
}

void TSerienBrForm::staffelmiete(int onr, int knr)
{
    Datensatz st;
    if (m_vorrat[0].deckt(onr, knr)) {
        st = m_vorrat[0].staffeln.value(knr);
    } else {
        Query& q = m_db.prepared(QStringLiteral("select * from STAFFELVZ where ONR=:ONR and KNR=:KNR and ZPOS=1"));
        q.bind(QStringLiteral("ONR"), onr);
        q.bind(QStringLiteral("KNR"), knr);
        q.exec();
        if (q.next())
            st = lesen(q);
        q.close();
    }
    // Dated steps first in date order (equal dates by step), undated last; a
    // step dated after 1 December 2100 sorts among the undated ones.
    static const auto spalten = [] {
        std::array<std::pair<QString, QString>, 10> n;
        for (int i = 0; i < 10; ++i)
            n[size_t(i)] = {QStringLiteral("DATUM%1").arg(i + 1), QStringLiteral("BETRAG%1").arg(i + 1)};
        return n;
    }();
    std::array<QVariant, 10> datum;
    std::array<QDate, 10> rang;
    std::array<int, 10> folge{};
    for (int i = 0; i < 10; ++i) {
        datum[size_t(i)] = st.value(spalten[size_t(i)].first);
        rang[size_t(i)] = datum[size_t(i)].isNull() ? QDate(2100, 12, 1) : datum[size_t(i)].toDate();
        folge[size_t(i)] = i;
    }
    std::stable_sort(folge.begin(), folge.end(), [&rang](int x, int y) { return rang[size_t(x)] < rang[size_t(y)]; });
    for (int k = 1; k <= 10; ++k) {
        const size_t i = size_t(folge[size_t(k - 1)]);
        if (datum[i].isNull()) {
            set(83 + k, QStringLiteral(" "));
            set(93 + k, QStringLiteral(" "));
        } else {
            set(83 + k, betrag(zahlWert(st, spalten[i].second)));
            set(93 + k, datum[i].toDate());
        }
    }
}

void TSerienBrForm::einheit(const Datensatz& r)
{
    text(163, r.value(QStringLiteral("W_ONR")));
    text(147, r.value(QStringLiteral("W_ENR")));
    text(148, r.value(QStringLiteral("W_ART")));
    text(149, r.value(QStringLiteral("W_EBEZ")));
    text(150, r.value(QStringLiteral("W_WNOTIZ")));
    static const QStringList frei = namen({"W_FRINH1", "W_FRINH2", "W_FRINH3", "W_FRINH4", "W_FRINH5", "W_FRINH6", "W_FRINH7",
                                           "W_FRINH8", "W_FRINH9", "W_FRINH10", "W_FRINH11", "W_FRINH12"});
    for (int i = 1; i <= 12; ++i)
        text(150 + i, r.value(frei[i - 1]));
}

double TSerienBrForm::vzBetraege(int onr, int knr, TMain_DM::VZArray& betraege, TMain_DM::VZDatumArray& daten)
{
    const Vorrat& v = m_vorrat[knr < 200000 ? 0 : 1];
    if (v.deckt(onr, knr))
        return m_dm.GetVZAmounts(knr, v.vzZeilen.value(knr), betraege, daten, heute(), 1.0);
    return m_dm.GetVZAmounts(onr, knr, betraege, daten, heute(), 1.0);
}

TSerienBrForm::Datensatz TSerienBrForm::personLesen(bool mieter, int onr, int knr)
{
    const Vorrat& v = m_vorrat[mieter ? 0 : 1];
    if (v.deckt(onr, knr))
        return v.personen.value(knr);
    Query& q = m_db.prepared(personenSql(mieter, schluessel(mieter), false));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    const Datensatz r = q.next() ? lesen(q) : Datensatz();
    q.close();
    return r;
}

void TSerienBrForm::vorratLesen(bool mieter, int onr, int von, int bis)
{
    Vorrat v;
    v.onr = onr;
    v.von = von;
    v.bis = bis;
    const SqlParams p{{QStringLiteral("ONR"), onr}, {QStringLiteral("VON"), von}, {QStringLiteral("BIS"), bis}};
    auto lesenUeber = [&](const QString& sql, const std::function<void(const Query&)>& zeile) {
        Query q(m_db, sql);
        q.bind(p);
        q.exec();
        while (q.next())
            zeile(q);
    };
    // Persons, balances and deposits in one select.
    {
        Query q(m_db, personenSql(mieter, schluessel(mieter), true));
        q.bind(p);
        q.bind(QStringLiteral("DTBIS"), kSaldoBis);
        q.exec();
        const int kontoSpalte = q.columnIndex(QStringLiteral("KNR"));
        const int saldoSpalte = q.columnIndex(QStringLiteral("VORRAT_SALDO"));
        const int kautionSpalte = mieter ? q.columnIndex(QStringLiteral("VORRAT_KAUTION")) : -1;
        while (q.next()) {
            const int knr = q.value(kontoSpalte).toInt();
            v.personen.insert(knr, lesen(q));
            v.salden.insert(knr, q.value(saldoSpalte));
            if (kautionSpalte >= 0 && !q.value(kautionSpalte).isNull())
                v.kautionen.insert(knr, q.value(kautionSpalte).toDouble());
        }
    }
    lesenUeber(QStringLiteral("select * from STAFFELVZ where ONR=:ONR and KNR between :VON and :BIS"), [&](const Query& q) {
        const int knr = q.value(QStringLiteral("KNR")).toInt();
        const TMain_DM::VZZeile z = TMain_DM::VZZeileLesen(q);
        v.vzZeilen[knr].append(z);
        if (mieter && z.position == 1)
            v.staffeln.insert(knr, lesen(q));
    });
    m_vorrat[mieter ? 0 : 1] = std::move(v);
}

void TSerienBrForm::vorratVorbereiten(const QStringList& eintraege, qsizetype ab, int haus)
{
    m_vorrat = {};
    // The accounts the entries of this house ask for, up to the next house.
    std::array<int, 2> anzahl{}, von{INT_MAX, INT_MAX}, bis{INT_MIN, INT_MIN};
    for (qsizetype i = ab; i < eintraege.size(); ++i) {
        Kontoeintrag k;
        try {
            k = KontoeintragLesen(eintraege[i]);
        } catch (const std::invalid_argument&) {
            break; // FillRows stops there with its message
        }
        if (k.haus != haus)
            break;
        const int eig = k.konto > 199999 ? k.konto : k.konto + 100000;
        const int bew = k.konto > 199999 ? k.konto - 100000 : k.konto;
        for (size_t seite : {size_t(0), size_t(1)}) {
            const int knr = seite == 0 ? bew : eig;
            ++anzahl[seite];
            von[seite] = std::min(von[seite], knr);
            bis[seite] = std::max(bis[seite], knr);
        }
    }
    const bool mieterSeite = m_hausArt == 0 || m_hausArt == 2;
    const bool eigentuemerSeite = m_hausArt == 1 || m_hausArt == 2;
    for (size_t seite : {size_t(0), size_t(1)}) {
        if ((seite == 0 && !mieterSeite) || (seite == 1 && !eigentuemerSeite))
            continue;
        const int einheiten = (bis[seite] - von[seite]) / 100 + 1;
        if (anzahl[seite] >= kVorratAb && anzahl[seite] * 4 >= einheiten)
            vorratLesen(seite == 0, haus, von[seite], bis[seite]);
    }
}

void TSerienBrForm::BuildBewEigFelder(int onr, int /*enr*/, bool neueZeile, int adressat, int eigKnr, int bewKnr,
                                      Adressatseite seite)
{
    if (neueZeile)
        appendRow();
    letzte();
    if (m_hausArt == 0 || m_hausArt == 2)
        bewohnerBlock(onr, seite == Adressatseite::Eigentuemer ? -1 : adressat, bewKnr);
    if (m_hausArt == 1 || m_hausArt == 2)
        eigentuemerBlock(onr, seite == Adressatseite::Bewohner ? -1 : adressat, eigKnr);
}

void TSerienBrForm::bewohnerBlock(int onr, int adressat, int knr)
{
    const Anteilschluessel& s = schluessel(true);
    const Datensatz r = personLesen(true, onr, knr);
    auto v = [&r](QAnyStringView spalte) { return r.value(spalte.toString()); };

    hauslisteKopieren();
    if (m_hausArt == 0)
        vermieterKopieren();

    // Names and addresses, or the contact that replaces the tenant.
    if (adressat == -1) {
        static const QStringList adresse =
            namen({"BANREDE", "BTITEL", "BVNAME", "BNAME", "BZUSATZ", "BBRIEFAN", "BSTR", "BPLZORT", "BTEL", "BTEL2", "BHANDY",
                   "BFAX", "BEMAIL", "BANREDE2", "BTITEL2", "BVNAME2", "BNAME2", "BZUSATZ2", "BSTR2", "BPLZORT2", "BBRIEFAN2"});
        int p = 0;
        for (const QString& c : adresse)
            text(p++, r.value(c));
    } else {
        const Datensatz k = einzeln(QStringLiteral("select * from LIEFERAN where KNR=:KNR"), QStringLiteral("KNR"), adressat);
        auto kt = [&k](const char* c) { return alsText(k.value(QLatin1String(c))); };
        int p = 0;
        for (const char* c : {"ANREDE", "TITEL", "VORNAME", "NAME", "ZUSATZ", "BRIEFAN", "STRASSE"})
            set(p++, kt(c));
        set(p++, kt("PLZ") + u' ' + kt("ORT"));
        for (const char* c : {"TEL1", "TEL2", "MOBIL", "FAX", "EMAIL"})
            set(p++, kt(c));
        for (; p <= 20; ++p)
            set(p, QStringLiteral(" "));
    }
    text(21, v("VNOTIZ"));

    // Balance, or the dunned amounts of a dunning run.
    if (kontext.mahnlauf) {
        const int m = mahnZeile(onr, knr);
        if (m >= 0)
            mahnFelder(m, true);
    } else {
        set(22, betrag(saldo(onr, knr).toDouble()));
        set(23, betrag(0.0));
        set(24, betrag(0.0));
        set(25, QStringLiteral(" "));
    }

    // Advance payments: the new amounts of an increase, else those valid today.
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    TMain_DM::VZArray alt{};
    double summe = 0.0;
    if (kontext.erhoehung) {
        for (int i = 1; i <= 8; ++i) {
            betraege[size_t(i)] = v(QStringLiteral("Z%1").arg(i)).toDouble();
            summe += betraege[size_t(i)];
        }
    } else {
        summe = vzBetraege(onr, knr, betraege, daten);
        alt = VZAltBetraege;
    }
    for (int i = 1; i <= 8; ++i)
        set(25 + i, betrag(betraege[size_t(i)]));
    set(34, betrag(summe));

    // VAT of the rent of a commercial tenant.
    if (v("BMWSTAUSW").toString() == QLatin1String("J")) {
        const int slot = v("BMWSTSATZ").toInt();
        const double satz = Vars && slot >= 1 && slot <= 8 ? Vars->MwStSatz[size_t(slot)] : 0.0;
        const double miete = betraege[1];
        const double netto = miete / (1.0 + satz);
        set(35, betrag(netto));
        set(36, betrag(miete - netto));
        set(37, formatFloat(QStringLiteral("#,##0.00 %"), satz * 100.0));
    } else {
        set(35, betrag(0.0));
        set(36, QStringLiteral("0,00 ") + (Vars ? Vars->Geldsymbol : QString()));
        set(37, QStringLiteral("0 %"));
    }

    // Deposit.
    text(38, v("KAUT_BEZ_KONTO"));
    text(39, v("KAUT_BANK"));
    text(40, v("KAUT_KONTO"));
    text(41, v("KAUT_BLZ"));
    set(42, betrag(v("KAUT_VEREINBART").toDouble()));
    if (m_vorrat[0].deckt(onr, knr)) {
        set(43, betrag(m_vorrat[0].kautionen.value(knr, 0.0)));
    } else {
        Query& k = m_db.prepared(QStringLiteral("select sum(BETRAG) from BUCHKAUT where ONR=:ONR and KNR=:KNR and EINZAHLUNG='J'"));
        k.bind(QStringLiteral("ONR"), onr);
        k.bind(QStringLiteral("KNR"), knr);
        k.exec();
        const double bezahlt = k.next() ? k.value(0).toDouble() : 0.0;
        k.close();
        set(43, betrag(bezahlt));
    }

    static const QStringList bankUndVertrag = namen({"BBANK", "BKONTO", "BBLZ", "BBIC", "BIBAN", "BKONTOINH", "VBEGINN", "VENDE",
                                                     "VABSCHLUS", "VNAMEMIETER", "VNAMEVERMIETER", "VKFRIST"});
    int p = 44;
    for (const QString& c : bankUndVertrag)
        text(p++, r.value(c));
    set(56, v("VZUMJAHRESENDE").toString() == QLatin1String("J") ? QStringLiteral("zum Jahresende") : QStringLiteral("zum Vertragsende"));

    // Previous amounts and the dates of the change.
    for (int i = 1; i <= 8; ++i) {
        if (kontext.erhoehung) {
            set(56 + i, betrag(v(QStringLiteral("ZA%1").arg(i)).toDouble()));
            text(64 + i, v(QStringLiteral("ZDATUM%1").arg(i)));
        } else {
            set(56 + i, betrag(alt[size_t(i)]));
            set(64 + i, daten[size_t(i)].isValid() ? DateProc::DateToStr(daten[size_t(i)]) : QString());
        }
    }

    anteile(73, r, s, onr, knr);

    // Index rent, for an increase only.
    if (kontext.erhoehung) {
        text(78, v("ZDATUM1"));
        set(79, formatFloat(QStringLiteral("0.0%"), v("IM_ERHPROZ").toDouble()));
        set(80, formatFloat(QStringLiteral("0.0"), v("IM_VPI_AKT").toDouble()));
        set(81, kontext.indexDatumText);
        const int monat = v("IM_MONAT").toInt();
        set(82, (monat >= 1 && monat <= 12 ? QString::fromUtf8(kMonatsnamen[monat - 1]) : QString()) + u' '
                    + alsText(v("IM_JAHR")));
        // Every line break of the stored explanation as CR LF.
        QString info = v("IM_INFO").toString();
        info.replace(QRegularExpression(QStringLiteral("\r\n|\r|\n")), QStringLiteral("\r\n"));
        set(83, QStringLiteral("Informationen zur Berechnung: \r\n") + info);
    }

    staffelmiete(onr, knr);

    if (v("BEWWARTE").toString() == QLatin1String("J") && !v("BEWWARTENR").isNull())
        SetKontaktFelder(v("BEWWARTENR").toInt());

    einheit(r);
}

void TSerienBrForm::eigentuemerBlock(int onr, int adressat, int knr)
{
    const Anteilschluessel& s = schluessel(false);
    const Datensatz r = personLesen(false, onr, knr);
    auto v = [&r](QAnyStringView spalte) { return r.value(spalte.toString()); };

    if (m_hausArt == 1)
        hauslisteKopieren();

    if (adressat == -1)
        SetEigAdrFelder(r);
    else
        SetEigAdrFelder(einzeln(QStringLiteral("select * from EIGADR where EIGNR=:EIGNR"), QStringLiteral("EIGNR"), adressat));

    if (kontext.mahnlauf) {
        const int m = mahnZeile(onr, knr);
        if (m >= 0)
            mahnFelder(m, false);
    } else {
        set(124, betrag(saldo(onr, knr).toDouble()));
        set(125, betrag(0.0));
        set(126, betrag(0.0));
        set(127, QStringLiteral(" "));
    }

    if (kontext.erhoehung) {
        double neu = 0.0, vorher = 0.0;
        for (int i = 1; i <= 8; ++i) {
            neu += v(QStringLiteral("Z%1").arg(i)).toDouble();
            vorher += v(QStringLiteral("ZA%1").arg(i)).toDouble();
        }
        set(128, betrag(neu));
        text(131, v("ZDATUM1"));
        set(132, betrag(vorher));
    } else {
        TMain_DM::VZArray betraege{};
        TMain_DM::VZDatumArray daten{};
        set(128, betrag(vzBetraege(onr, knr, betraege, daten)));
        set(131, daten[1].isValid() ? DateProc::DateToStr(daten[1]) : QString());
        set(132, betrag(0.0));
    }
    text(129, v("EZBEGINN"));
    text(130, v("EZENDE"));

    int p = 133;
    for (const char* c : {"EBANK", "EKONTO", "EBLZ", "EBIC", "EIBAN", "EKONTOINH"})
        text(p++, v(c));
    anteile(139, r, s, onr, knr);
    text(144, v("STEUERNUMMER"));
    text(145, v("FINANZAMT"));
    text(146, v("USTID"));

    if (m_hausArt == 1)
        einheit(r);
}

}
