#include "receivables/Suchlauf.h"
#include "core/TVarsRoutines.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "receivables/MT940.h"

#include <QLoggingCategory>
#include <cmath>

namespace domv {

namespace {

Q_LOGGING_CATEGORY(lcSuchlauf, "domv.receivables.suchlauf")

// The collector window of the amount: one cent either side, with room for the
// binary form of the amounts.
constexpr double kFenster = 0.0105;

bool istIn(int code, std::initializer_list<int> codes)
{
    for (int c : codes)
        if (c == code)
            return true;
    return false;
}

QString str(const QVariant& v)
{
    return v.toString().trimmed();
}

QVariant opt(const std::optional<int>& v)
{
    return v ? QVariant(*v) : QVariant();
}

qint64 kontoSchluessel(int onr, int knr)
{
    return qint64(onr) * 1000000 + knr;
}

}

Suchlauf::Suchlauf(Database& db, int land)
    : m_db(db)
    , m_land(land)
{
}

QString Suchlauf::KNRText(int knr)
{
    if (knr < 100000)
        return QString::number(knr);
    QString s = QString::number(knr);
    s[0] = knr < 200000 ? u'B' : u'E';
    s.insert(4, u'.');
    s.insert(1, u'.');
    return s;
}

QString Suchlauf::schluesselTeil(const QString& s)
{
    QString r = s.trimmed();
    r.remove(u' ');
    return r;
}

// ---- Bank-connection index --------------------------------------------------------

void Suchlauf::eintrag(const QString& blz, const QString& konto, const QString& ziel, bool ziffern)
{
    const QString b = ziffern ? MT940::NurZiffern(blz, m_land) : schluesselTeil(blz);
    const QString k = ziffern ? MT940::NurZiffern(konto, m_land) : schluesselTeil(konto);
    if (b.isEmpty() || k.isEmpty())
        return;
    QStringList& ziele = m_index[b + u'/' + k];
    if (!ziele.contains(ziel))
        ziele << ziel;
}

QString Suchlauf::ibanTeil(const QString& konto)
{
    const QString s = schluesselTeil(konto).toUpper();
    if (s.size() < 15 || s.size() > 34 || !s[0].isLetter() || !s[1].isLetter() || !s[2].isDigit() || !s[3].isDigit())
        return {};
    for (QChar c : s)
        if (!c.isLetterOrNumber())
            return {};
    return s;
}

void Suchlauf::ibanEintrag(const QString& konto, const QString& ziel)
{
    const QString iban = ibanTeil(konto);
    if (iban.isEmpty())
        return;
    QStringList& ziele = m_index[QStringLiteral("IBAN:") + iban];
    if (!ziele.contains(ziel))
        ziele << ziel;
    // A German IBAN holds bank code and account number: a line that still carries
    // those finds the person too.
    if (iban.startsWith(QLatin1String("DE")) && iban.size() == 22) {
        QStringList& alt = m_index[iban.mid(4, 8) + u'/' + MT940::NurZiffern(iban.mid(12), 1)];
        if (!alt.contains(ziel))
            alt << ziel;
    }
}

void Suchlauf::BankverbindungenLaden(const std::function<void(int, int)>& fortschritt)
{
    m_index.clear();
    m_zuordnungen.clear();
    m_heizkonten.clear();
    m_sev = m_db.tableExists(QStringLiteral("SEVMIETEN"));

    const QString mieter = QStringLiteral(
        "from BEWOHNER, OBJEKTE where BEWOHNER.ONR = OBJEKTE.ONR and BSONST <> 1 "
        "and (BBLZ is not null and BKONTO is not null or BIBAN is not null)");
    const QString eigentuemer = QStringLiteral(
        "from EIGENTUEMER, EIGADR, OBJEKTE where EIGENTUEMER.EIGNR is not null and EIGENTUEMER.ONR = OBJEKTE.ONR "
        "and BSONST <> 0 and (EBLZ is not null and EKONTO is not null or EIBAN is not null) "
        "and EIGENTUEMER.EIGNR = EIGADR.EIGNR");
    const QString kontakte = QStringLiteral("from LIEFERAN where LIEFKNR is not null");
    const QString ruecklagen = QStringLiteral("from RUECKBKT");
    // The counts only size the progress bar: without one they are not read.
    const int anzahl = !fortschritt ? 0
                                    : m_db.scalar(QStringLiteral("select count(*) ") + mieter).toInt()
                                          + m_db.scalar(QStringLiteral("select count(*) ") + eigentuemer).toInt()
                                          + m_db.scalar(QStringLiteral("select count(*) ") + kontakte).toInt()
                                          + m_db.scalar(QStringLiteral("select count(*) ") + ruecklagen).toInt();
    int pos = 0;
    const auto weiter = [&] {
        if (fortschritt && (++pos % 50 == 0 || pos == anzahl))
            fortschritt(pos, anzahl);
    };

    Query b(m_db, QStringLiteral("select BEWOHNER.ONR, KNR, BBLZ, BKONTO, BBIC, BIBAN ") + mieter);
    b.exec();
    while (b.next()) {
        const QString ziel = QStringLiteral("B%1/%2").arg(b.value(0).toInt()).arg(b.value(1).toInt());
        eintrag(str(b.value(2)), str(b.value(3)), ziel, true);
        ibanEintrag(str(b.value(5)), ziel);
        weiter();
    }
    Query e(m_db, QStringLiteral("select EIGENTUEMER.EIGNR, OBJEKTE.ONR, KNR, EBLZ, EKONTO, EBIC, EIBAN ") + eigentuemer);
    e.exec();
    while (e.next()) {
        const QString ziel =
            QStringLiteral("E%1/%2/EIGNR%3").arg(e.value(1).toInt()).arg(e.value(2).toInt()).arg(e.value(0).toInt());
        eintrag(str(e.value(3)), str(e.value(4)), ziel, true);
        ibanEintrag(str(e.value(6)), ziel);
        weiter();
    }
    Query l(m_db, QStringLiteral("select LIEFKNR, BLZ, KONTO, BIC, IBAN ") + kontakte);
    l.exec();
    while (l.next()) {
        const QString ziel = QStringLiteral("L%1").arg(l.value(0).toInt());
        eintrag(str(l.value(1)), str(l.value(2)), ziel, true);
        ibanEintrag(str(l.value(4)), ziel);
        weiter();
    }
    Query r(m_db, QStringLiteral("select NR, ONR, KNR, BLZ, KONTO, BIC, IBAN ") + ruecklagen);
    r.exec();
    while (r.next()) {
        const QString ziel = QStringLiteral("R%1%2%3")
                                 .arg(r.value(1).toInt(), 3, 10, QLatin1Char('0'))
                                 .arg(r.value(2).toInt(), 5, 10, QLatin1Char('0'))
                                 .arg(r.value(0).toInt());
        eintrag(str(r.value(3)), str(r.value(4)), ziel, true);
        ibanEintrag(str(r.value(6)), ziel);
        weiter();
    }

    Query z(m_db, QStringLiteral("select LIEFKNR, ONR, KNR from LIEFONRKNR where LIEFKNR is not null"));
    z.exec();
    while (z.next())
        m_zuordnungen[z.value(0).toInt()] << qMakePair(z.value(1).toInt(), z.value(2).toInt());
    Query h(m_db, QStringLiteral("select ONR, KNR from KONTEN where BHEIZ = 'J'"));
    h.exec();
    while (h.next())
        m_heizkonten.insert(kontoSchluessel(h.value(0).toInt(), h.value(1).toInt()));
    m_geladen = true;
}

QStringList Suchlauf::BankverbindungSuchen(const QString& key) const
{
    const qsizetype strich = key.indexOf(u'/');
    const QString konto = strich < 0 ? key : key.mid(strich + 1);
    // An IBAN names the account by itself, whatever BIC the line carries with it
    // (camt lines often carry none); a German one also by its bank code and account.
    if (const QString iban = ibanTeil(konto); !iban.isEmpty()) {
        QStringList ziele = m_index.value(QStringLiteral("IBAN:") + iban);
        if (iban.startsWith(QLatin1String("DE")) && iban.size() == 22)
            for (const QString& z : m_index.value(iban.mid(4, 8) + u'/' + MT940::NurZiffern(iban.mid(12), 1)))
                if (!ziele.contains(z))
                    ziele << z;
        return ziele;
    }
    return m_index.value(key);
}

std::optional<Suchlauf::Ziel> Suchlauf::BankverbindungZerlegen(const QString& ziel)
{
    if (ziel.isEmpty())
        return std::nullopt;
    Ziel z;
    z.art = ziel[0];
    bool ok1 = false, ok2 = false, ok3 = true;
    if (z.art == u'B' || z.art == u'E') {
        const int strich = ziel.indexOf(u'/');
        if (strich < 0)
            return std::nullopt;
        z.onr = ziel.mid(1, strich - 1).toInt(&ok1);
        z.knr = ziel.mid(strich + 1, 6).toInt(&ok2);
    } else if (z.art == u'L') {
        ok1 = true;
        z.knr = ziel.mid(1).toInt(&ok2);
    } else if (z.art == u'R') {
        z.onr = ziel.mid(1, 3).toInt(&ok1);
        z.knr = ziel.mid(4, 5).toInt(&ok2);
        z.rueck = ziel.mid(9).toInt(&ok3);
    } else {
        return std::nullopt;
    }
    if (!ok1 || !ok2 || !ok3)
        return std::nullopt;
    return z;
}

// ---- The bank ------------------------------------------------------------------

void Suchlauf::bankSetzen(int bank, int verwFilter, bool mitOffenenPosten)
{
    m_bank = bank;
    m_haeuser.clear();
    Query h(m_db, QStringLiteral("select ONR from GET_HAUSLIST(:IGKONTO, :IVERWNR)"));
    h.bind(QStringLiteral("IGKONTO"), bank);
    h.bind(QStringLiteral("IVERWNR"), verwFilter);
    h.exec();
    while (h.next())
        m_haeuser.insert(h.value(0).toInt());

    m_gebOnr.reset();
    m_gebKnr.reset();
    m_kasse.reset();
    Query b(m_db, QStringLiteral("select ONLGEBONR, ONLGEBKNR, ONLKASSE from BANKEN where NR = :NR"));
    b.bind(QStringLiteral("NR"), bank);
    b.exec();
    if (b.next()) {
        if (!b.value(0).isNull())
            m_gebOnr = b.value(0).toInt();
        if (!b.value(1).isNull())
            m_gebKnr = b.value(1).toInt();
        if (!b.value(2).isNull())
            m_kasse = b.value(2).toInt();
    }

    m_op.clear();
    m_opNachKonto.clear();
    m_konten.clear();
    // the accounts of the bank's houses and of house 0 at once: most lines name one.
    // House by house through the key: a sub-select of the house list would run
    // the list's procedure again for every account of the firm.
    Query& k = m_db.prepared(QStringLiteral("select KNR, KBEZ, KKLASSE, RLPOS from KONTEN where ONR = :ONR"));
    QList<int> kontenHaeuser{0};
    for (int onr : std::as_const(m_haeuser))
        if (onr != 0)
            kontenHaeuser << onr;
    for (int onr : std::as_const(kontenHaeuser)) {
        k.bind(QStringLiteral("ONR"), onr);
        k.exec();
        while (k.next())
            m_konten.insert(kontoSchluessel(onr, k.value(0).toInt()),
                            Konto{str(k.value(1)), k.value(2).toInt(), !k.value(3).isNull() && k.value(3).toInt() != 0});
        k.close();
    }
    if (!mitOffenenPosten)
        return;
    // The rows of OFFENE_SOLLSTELLUNGEN(bank, 1980-01-01, 2080-01-01) by its row
    // rule, but only the four values the search uses: the procedure also builds
    // names, addresses and the list's order, which took most of the reading.
    // The open items of each house come through IDX_BUCHUNG_OFFEN (house and date
    // of every open item), so paid bookings are not read.
    Query o(m_db, QStringLiteral(
        "SELECT CASE WHEN B.ARTSOLL BETWEEN 60 AND 64 THEN B.ONRSOLL WHEN B.ARTHABEN BETWEEN 60 AND 64 THEN B.ONRHABEN "
        "WHEN B.ARTHABEN = 71 THEN B.ONRSOLL WHEN B.ARTSOLL = 71 THEN B.ONRHABEN END, "
        "CASE WHEN B.ARTSOLL BETWEEN 60 AND 64 THEN B.KSOLL WHEN B.ARTHABEN BETWEEN 60 AND 64 THEN B.KHABEN "
        "WHEN B.ARTHABEN = 71 THEN B.KHABEN WHEN B.ARTSOLL = 71 THEN B.KSOLL END, "
        "B.BNR, IIF(S.BNR IS NULL, B.OPBETRAG, S.OPBETRAG) "
        "FROM (SELECT O.ONR FROM OBJBANKEN O WHERE O.BANKNR = :BANKNR "
        "      UNION SELECT H.ONR FROM OBJEKTE H WHERE H.LEVBANKNR = :BANKNR OR H.LEVBANKNR2 = :BANKNR) HS "
        "JOIN BUCHUNG B ON CASE WHEN B.OPBETRAG IS NOT NULL AND B.LBNR IS NULL AND (B.SPLITNR IS NULL AND B.OPBETRAG <> 0 OR B.SPLITNR = B.BNR) THEN "
        "  CASE WHEN B.ARTSOLL BETWEEN 60 AND 64 THEN B.ONRSOLL WHEN B.ARTHABEN BETWEEN 60 AND 64 THEN B.ONRHABEN WHEN B.ARTHABEN = 71 THEN B.ONRSOLL WHEN B.ARTSOLL = 71 THEN B.ONRHABEN END "
        "  * CAST(100000 AS BIGINT) + DATEDIFF(DAY FROM DATE '1900-01-01' TO B.DATUM) END "
        "  BETWEEN HS.ONR * CAST(100000 AS BIGINT) + DATEDIFF(DAY FROM DATE '1900-01-01' TO CAST(:VON AS DATE)) "
        "      AND HS.ONR * CAST(100000 AS BIGINT) + DATEDIFF(DAY FROM DATE '1900-01-01' TO CAST(:BIS AS DATE)) "
        "LEFT JOIN SPLITBUCH S ON S.BNR = B.SPLITNR "
        "WHERE B.OPBETRAG IS NOT NULL AND B.LBNR + 0 IS NULL AND B.DATUM + 0 BETWEEN :VON AND :BIS "
        "  AND ((B.SPLITNR IS NULL AND B.OPBETRAG <> 0) OR (B.SPLITNR = B.BNR AND S.OPBETRAG <> 0)) "
        "  AND HS.ONR = CASE WHEN B.ARTSOLL BETWEEN 60 AND 64 THEN B.ONRSOLL WHEN B.ARTHABEN BETWEEN 60 AND 64 THEN B.ONRHABEN "
        "                    WHEN B.ARTHABEN = 71 THEN B.ONRSOLL WHEN B.ARTSOLL = 71 THEN B.ONRHABEN END "
        "UNION ALL "
        "SELECT S.ONR, 0, S.LBNR, S.OPBETRAG FROM SLEVBUCH S "
        "WHERE S.BANKNR = :BANKNR AND S.OPBETRAG <> 0 AND S.DATUM BETWEEN :VON AND :BIS"));
    o.bind(QStringLiteral("BANKNR"), bank);
    o.bind(QStringLiteral("VON"), QDate(1980, 1, 1));
    o.bind(QStringLiteral("BIS"), QDate(2080, 1, 1));
    o.exec();
    while (o.next())
        m_op << OP{o.value(0).toInt(), o.value(1).toInt(), o.value(2).toInt(), o.value(3).toDouble()};
    opIndex();
}

void Suchlauf::opIndex()
{
    m_opNachKonto.clear();
    for (int i = 0; i < m_op.size(); ++i)
        m_opNachKonto[m_op[i].knr] << i;
}

void Suchlauf::offenePostenUebernehmen(Dataset& offenePosten)
{
    m_op.clear();
    offenePosten.fetchAll();
    for (int i = 0; i < offenePosten.recordCount(); ++i)
        m_op << OP{offenePosten.value(i, QStringLiteral("ONR")).toInt(), offenePosten.value(i, QStringLiteral("KNR")).toInt(),
                   offenePosten.value(i, QStringLiteral("BNR")).toInt(), offenePosten.value(i, QStringLiteral("OPBETRAG")).toDouble()};
    opIndex();
}

bool Suchlauf::HausErlaubt(int onr, int knr) const
{
    return (onr == 0 && knr > 0) || m_haeuser.contains(onr);
}

std::optional<Suchlauf::Konto> Suchlauf::KontoLesen(int onr, int knr)
{
    const qint64 schluessel = kontoSchluessel(onr, knr);
    if (const auto it = m_konten.constFind(schluessel); it != m_konten.cend())
        return *it;
    Query& q = m_db.prepared(QStringLiteral("select KBEZ, KKLASSE, RLPOS from KONTEN where ONR = :ONR and KNR = :KNR"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    std::optional<Konto> k;
    if (q.next())
        k = Konto{str(q.value(0)), q.value(1).toInt(), !q.value(2).isNull() && q.value(2).toInt() != 0};
    q.close();
    m_konten.insert(schluessel, k);
    return k;
}

bool Suchlauf::HeizkontoPruefen(int onr, int knr) const
{
    return m_heizkonten.contains(kontoSchluessel(onr, knr));
}

// ---- One line ------------------------------------------------------------------

SuchErgebnis Suchlauf::pruefen(const SuchZeile& z)
{
    SuchErgebnis e;
    const QString blz = schluesselTeil(z.kundeBlz), konto = schluesselTeil(z.kundeKonto);
    QString key = QStringLiteral("/");
    if ((!blz.isEmpty() || !ibanTeil(konto).isEmpty()) && !konto.isEmpty() && !konto.contains(QStringLiteral("999999999")))
        key = blz + u'/' + konto;
    const QString zahlerKey = key;
    if (istIn(z.gvc, {35, 71, 79, 85, 91, 92, 191, 192})
        || (z.gvc == 20
            && (z.vzweck.toUpper().contains(QStringLiteral("ANZAHL"))
                || z.vzweck.toUpper().contains(QStringLiteral("HBCI-SAMMELUEBERWEISUNG"))))
        || (z.gvc == 835 && z.nameKunde.toUpper().contains(QStringLiteral("HBCI-LASTSCHR./ ONLINE:"))))
        key = QStringLiteral("/");
    e.status = key != QStringLiteral("/") ? bankdatenPfad(z, key, e) : codePfad(z, zahlerKey, e);
    if (e.knr && e.kbez.isEmpty() && e.status != 990)
        if (const auto k = KontoLesen(e.onr.value_or(0), *e.knr)) {
            e.kbez = k->kbez;
            e.art = k->klasse;
        }
    return e;
}

int Suchlauf::bankdatenPfad(const SuchZeile& z, const QString& key, SuchErgebnis& e)
{
    const QStringList ziele = BankverbindungSuchen(key);
    const auto zweck = [&](int ohne) {
        SuchErgebnis v;
        const int s = VerwendungszweckSuchen(z, v);
        if (s == 0)
            return ohne;
        e = v;
        return s;
    };
    if (ziele.size() == 1) {
        if (const auto ziel = BankverbindungZerlegen(ziele.first())) {
            if (HausErlaubt(ziel->onr, ziel->knr)) {
                SuchErgebnis b;
                b.onr = ziel->onr;
                b.knr = ziel->knr;
                if (ziel->art == u'R')
                    b.rueckbkto = ziel->rueck;
                const int s = OPPruefen(z, ziel->art, b);
                if (s == 8888) {
                    SuchErgebnis v;
                    if (const int t = VerwendungszweckSuchen(z, v); t != 0) {
                        e = v;
                        return t;
                    }
                }
                e = b;
                return s;
            }
        }
        return zweck(8888);
    }
    if (ziele.size() < 2)
        return zweck(8888);
    return zweck(888);
}

int Suchlauf::codePfad(const SuchZeile& z, const QString& zahlerKey, SuchErgebnis& e)
{
    const int c = z.gvc;
    const auto zweck = [&] {
        const int s = VerwendungszweckSuchen(z, e);
        return s == 0 ? 8888 : s;
    };
    if (istIn(c, {20, 25, 35, 63, 71, 77, 79, 84, 85, 91, 92, 177, 191, 192, 201})) {
        int s = SammlerSuchen(z, e);
        if (s == 8888 && istIn(c, {20, 71, 77, 85, 91, 177, 191, 201})) {
            SuchErgebnis v;
            s = VerwendungszweckSuchen(z, v);
            if (s != 0) {
                e = v;
                return s;
            }
            s = 8888;
            if (zahlerKey != QStringLiteral("/")) {
                const QStringList ziele = BankverbindungSuchen(zahlerKey);
                if (ziele.size() == 1)
                    if (const auto ziel = BankverbindungZerlegen(ziele.first()); ziel && HausErlaubt(ziel->onr, ziel->knr)) {
                        SuchErgebnis b;
                        b.onr = ziel->onr;
                        b.knr = ziel->knr;
                        if (ziel->art == u'R')
                            b.rueckbkto = ziel->rueck;
                        s = OPPruefen(z, ziel->art, b);
                        e = b;
                    }
            }
        }
        return s;
    }
    switch (c) {
    case 82:
        return barEinAus ? zweck() : kasse(true, e);
    case 83:
        return kasse(false, e);
    case 808: {
        if (!m_gebOnr && !m_gebKnr)
            return 6666;
        if (!KontoLesen(m_gebOnr.value_or(0), m_gebKnr.value_or(0)))
            return 6666;
        e.onr = m_gebOnr.value_or(0);
        e.knr = m_gebKnr.value_or(0);
        return 6;
    }
    case 835:
        if (z.nameKunde.toUpper().contains(QStringLiteral("HBCI-LASTSCHR./ ONLINE:")))
            return SammlerSuchen(z, e);
        return zweck();
    default:
        return zweck();
    }
}

int Suchlauf::kasse(bool auszahlung, SuchErgebnis& e)
{
    const int gruen = auszahlung ? 4 : 5, frage = auszahlung ? 444 : 555;
    if (!m_kasse)
        return frage;
    const auto vergessen = [&] {
        m_db.execute(QStringLiteral("update BANKEN set ONLKASSE = null where NR = :NR"), {{QStringLiteral("NR"), m_bank}});
        m_kasse.reset();
        return frage;
    };
    if (!auszahlung) {
        Query q(m_db, QStringLiteral("select BANKNR from OBJBANKEN where ONR in (select ONR from OBJBANKEN where BANKNR = :IBANK)"));
        q.bind(QStringLiteral("IBANK"), *m_kasse);
        q.exec();
        bool dabei = false;
        while (q.next())
            dabei = dabei || q.value(0).toInt() == m_bank;
        if (!dabei)
            return vergessen();
    }
    // the ledger account of the cash in its house, so the line can be booked on it
    Query q(m_db, QStringLiteral("select OBJBANKEN.ONR, BANKEN.BEZEICHNUNG, OBJBANKEN.KNR from OBJBANKEN, BANKEN "
                                 "where OBJBANKEN.BANKNR = :IBNR and OBJBANKEN.BANKNR = BANKEN.NR"));
    q.bind(QStringLiteral("IBNR"), *m_kasse);
    q.exec();
    int n = 0;
    while (q.next()) {
        if (++n == 1) {
            e.onr = q.value(0).toInt();
            e.kbez = str(q.value(1));
            if (!q.value(2).isNull())
                e.knr = q.value(2).toInt();
        }
    }
    if (n == 0)
        return vergessen();
    if (n > 1) {
        e.onr.reset();
        e.knr.reset();
        return frage;
    }
    return gruen;
}

int Suchlauf::SammlerSuchen(const SuchZeile& z, SuchErgebnis& e)
{
    const int c = z.gvc;
    const bool ueberweisung = z.umsinfo.contains(QStringLiteral("UEBERW"))
                              || (!istIn(c, {63, 71, 84, 85, 92, 192, 835}) && !(c == 79 && z.sh == QStringLiteral("H")));
    const SqlParams fenster{{QStringLiteral("RB1"), z.betrag - kFenster}, {QStringLiteral("RB2"), z.betrag + kFenster},
                            {QStringLiteral("BANK"), m_bank}};
    int status = 8888, n = 0;
    Query q(m_db, ueberweisung ? QStringLiteral("select LBNR from UEBDTA where (BETRAG >= :RB1 and BETRAG <= :RB2) "
                                                "and ART = 3 and GKONTO = :BANK")
                               : QStringLiteral("select OPNR from SLEVBUCH where BANKNR = :BANK "
                                                "and (OPBETRAG >= :RB1 and OPBETRAG <= :RB2)"));
    q.bind(fenster);
    q.exec();
    std::optional<int> nr;
    while (q.next())
        if (++n == 1)
            nr = q.value(0).isNull() ? std::nullopt : std::optional<int>(q.value(0).toInt());
    if (n == 1) {
        status = ueberweisung ? 3 : 2;
        e.opbnr = nr;
    } else if (n > 1) {
        status = ueberweisung ? 333 : 222;
    } else if (!ueberweisung) {
        status = istIn(c, {71, 85, 92}) ? 8888 : 2222;
    }
    if (m_sev) {
        Query s(m_db, QStringLiteral("select LBNR, sum(BETRAG) from SEVMIETEN where SEVBANKNR = :BANK and LBNR is not null "
                                     "and (STATUS >= 0 and STATUS <= 3) group by LBNR "
                                     "having (sum(BETRAG) >= :RB1 and sum(BETRAG) <= :RB2)"));
        s.bind(fenster);
        s.exec();
        int g = 0;
        std::optional<int> lbnr;
        while (s.next())
            if (++g == 1)
                lbnr = s.value(0).toInt();
        if (g == 1 && n == 0) {
            status = ueberweisung ? 3 : 2;
            e.opbnr = lbnr;
        } else if (g + n > 1) {
            status = ueberweisung ? 333 : 222;
        }
    }
    if (istIn(status, {2, 3, 222, 333}))
        e.betragOp = z.betrag;
    return status;
}

int Suchlauf::VerwendungszweckSuchen(const SuchZeile& z, SuchErgebnis& e)
{
    QString v = z.vzweck.trimmed();
    bool gefunden = false;
    int onr = 0, knr = 0;
    for (int pos = v.indexOf(QStringLiteral("//")); pos >= 0; pos = v.indexOf(QStringLiteral("//"))) {
        const QString rest = v.mid(pos);
        if (rest.size() < 10 || !TVarsRoutines::AllDigits(rest.mid(2, 3)))
            break;
        const int h = rest.mid(2, 3).toInt();
        int k = -1;
        const QChar art = rest[5];
        if (art == u'B' || art == u'E') {
            bool ok = false;
            k = TVarsRoutines::KNRStrToDigits(rest.mid(5, 8)).toInt(&ok);
            if (!ok)
                k = -1;
        } else {
            if (!TVarsRoutines::AllDigits(rest.mid(5, 5)))
                break;
            k = rest.mid(5, 5).toInt();
        }
        if (k > 0 && HausErlaubt(h, k)) {
            gefunden = true;
            onr = h;
            knr = k;
        }
        v.remove(pos, 2);
    }
    QString text;
    if (!gefunden && lerntexte) {
        const QString zweck = z.vzweck.trimmed(), name = z.nameKunde.trimmed();
        for (const LernEintrag& l : *lerntexte) {
            const int teil = l.lernText.indexOf(QStringLiteral("||"));
            const QString lern = teil < 0 ? l.lernText : l.lernText.left(teil);
            bool ok1 = false, ok2 = false;
            const int lo = l.onr.toInt(&ok1), lk = l.knr.toInt(&ok2);
            if (lern.isEmpty() || !ok1 || !ok2) {
                qCDebug(lcSuchlauf) << "learned entry skipped:" << l.lernText;
                continue;
            }
            if (!zweck.contains(lern) || (teil >= 0 && name != l.lernText.mid(teil + 2)))
                continue;
            if (HausErlaubt(lo, lk)) {
                gefunden = true;
                onr = lo;
                knr = lk;
                if (teil >= 0)
                    text = l.buchungsText;
                break;
            }
        }
    }
    if (!gefunden)
        return 0;
    const auto konto = KontoLesen(onr, knr);
    if (!konto)
        return 0;
    e.onr = onr;
    e.knr = knr;
    e.text = text;
    e.kbez = konto->kbez;
    e.art = konto->klasse;
    if (konto->ruecklage)
        return 991;
    if (konto->klasse == 71)
        return OPPruefen(z, u'L', e);
    if (knr < 100000)
        return 8;
    return OPPruefen(z, u'B', e);
}

SuchErgebnis Suchlauf::zugeordnet(const SuchZeile& z, int onr, int knr)
{
    SuchErgebnis e;
    const auto konto = KontoLesen(onr, knr);
    if (!konto)
        return e;
    e.onr = onr;
    e.knr = knr;
    e.kbez = konto->kbez;
    e.art = konto->klasse;
    if (konto->ruecklage)
        e.status = 991;
    else if (konto->klasse == 71)
        e.status = OPPruefen(z, u'L', e);
    else if (knr < 100000)
        e.status = 8;
    else
        e.status = OPPruefen(z, u'B', e);
    return e;
}

int Suchlauf::OPPruefen(const SuchZeile& z, QChar art, SuchErgebnis& e)
{
    const int onr = e.onr.value_or(0), knr = e.knr.value_or(0);
    if (z.gvc == 9 || z.gvc == 109) {
        e.kbez = TVarsRoutines::GetKontoBez(onr, knr, m_db);
        return 223;
    }
    if (art == u'R')
        return 990;
    const bool lieferant = art == u'L';
    int n = 0;
    double summe = 0.0;
    int bnr = 0;
    for (int i : m_opNachKonto.value(knr)) {
        const OP& o = m_op[i];
        if (lieferant || o.onr == onr) {
            ++n;
            summe += o.betrag;
            bnr = o.bnr;
        }
    }
    if (n == 1) {
        e.betragOp = summe;
        e.opbnr = bnr;
        // a credit is kept negative, the line's amount never is
        if (std::fabs(std::fabs(z.betrag) - std::fabs(summe)) >= 0.001)
            return 111;
        const bool haben = z.sh == QStringLiteral("H"), soll = z.sh == QStringLiteral("S");
        if (!lieferant) {
            if ((summe >= 0 && haben) || (summe < 0 && soll))
                return 1;
            e.opbnr.reset();
            return 999;
        }
        if ((summe >= 0 && soll) || (summe < 0 && haben))
            return 1;
        e.opbnr.reset();
        return 8;
    }
    if (n > 1) {
        e.betragOp = summe;
        if (lieferant)
            e.kbez = TVarsRoutines::GetKontoBez(0, knr, m_db);
        return 111;
    }
    if (!lieferant)
        return 999;
    QList<QPair<int, int>> passend;
    for (const auto& p : m_zuordnungen.value(knr))
        if (HausErlaubt(p.first, p.second))
            passend << p;
    if (passend.size() == 1) {
        e.onr = passend.first().first;
        e.knr = passend.first().second;
        const auto k = KontoLesen(*e.onr, *e.knr);
        if (!k)
            return 8888;
        e.kbez = k->kbez;
        e.art = k->klasse;
        if (k->ruecklage)
            return 991;
        return HeizkontoPruefen(*e.onr, *e.knr) ? 999 : 8;
    }
    if (passend.size() > 1)
        return 888;
    e.onr.reset();
    e.knr.reset();
    return 8888;
}

// ---- Writing and the run -------------------------------------------------------

void Suchlauf::schreiben(int nr, const SuchErgebnis& e)
{
    const QVariant betragOp = std::fabs(e.betragOp) < 0.000001 ? QVariant() : QVariant(e.betragOp);
    SqlParams p{{QStringLiteral("NR"), nr},
                {QStringLiteral("STATUS"), e.status},
                {QStringLiteral("ONR"), opt(e.onr)},
                {QStringLiteral("BETRAGOPC"), betragOp},
                {QStringLiteral("OPBNR"), opt(e.opbnr)}};
    QString sql;
    if (e.status == 990) {
        sql = QStringLiteral("update BAUSZUG940 set STATUS = :STATUS, RUECKBKTO = :RUECK, ONR = :ONR, KNR = :KNR, "
                             "KNRSTR = :KNRSTR, BETRAGOPC = :BETRAGOPC, OPBNR = coalesce(:OPBNR, OPBNR) where NR = :NR");
        p.insert(QStringLiteral("RUECK"), opt(e.rueckbkto));
        p.insert(QStringLiteral("KNR"), opt(e.knr));
        p.insert(QStringLiteral("KNRSTR"), e.knr ? QVariant(KNRText(*e.knr)) : QVariant());
    } else if (e.knr) {
        sql = QStringLiteral("update BAUSZUG940 set STATUS = :STATUS, ONR = :ONR, KNR = :KNR, KNRSTR = :KNRSTR, "
                             "KBEZ = :KBEZ, TEXT = :TEXT, ART = :ART, RUECKBKTO = null, BETRAGOPC = :BETRAGOPC, "
                             "OPBNR = coalesce(:OPBNR, OPBNR) where NR = :NR");
        p.insert(QStringLiteral("KNR"), *e.knr);
        p.insert(QStringLiteral("KNRSTR"), KNRText(*e.knr));
        p.insert(QStringLiteral("KBEZ"), e.kbez.left(40));
        p.insert(QStringLiteral("TEXT"), e.text.isEmpty() ? QVariant() : QVariant(e.text.left(70)));
        p.insert(QStringLiteral("ART"), e.art);
    } else {
        sql = QStringLiteral("update BAUSZUG940 set STATUS = :STATUS, ONR = :ONR, KNR = null, KNRSTR = null, KBEZ = null, "
                             "ART = null, BETRAGOPC = :BETRAGOPC, OPBNR = coalesce(:OPBNR, OPBNR) where NR = :NR");
    }
    Query& q = m_db.prepared(sql);
    q.clearBindings();
    q.bind(p);
    q.exec();
}

void Suchlauf::lauf(OnlineBanking& ob, int verwFilter, const std::function<void(const QString&, int, int)>& fortschritt)
{
    if (ob.gesuchteBanken.contains(ob.aktBank))
        return;
    if (!m_geladen)
        BankverbindungenLaden(fortschritt ? [&](int p, int n) { fortschritt(QStringLiteral("Suchlauf Bankverbindungen"), p, n); }
                                          : std::function<void(int, int)>());
    const int bank = ob.aktBank;
    const bool offen = ob.offenePosten().isOpen();
    bankSetzen(bank, verwFilter, !offen);
    if (offen)
        offenePostenUebernehmen(ob.offenePosten());
    lerntexte = &ob.lerntexte();

    Dataset& u = ob.umsaetze();
    u.fetchAll();
    const int n = u.recordCount();
    if (fortschritt)
        fortschritt(QStringLiteral("Suchlauf für "), 0, n);
    try {
        for (int i = 0; i < n; ++i) {
            if (u.value(i, QStringLiteral("BKONTOC")).toInt() != bank)
                continue;
            SuchZeile z;
            z.nr = u.value(i, QStringLiteral("NR")).toInt();
            z.betrag = u.value(i, QStringLiteral("BETRAG")).toDouble();
            z.sh = str(u.value(i, QStringLiteral("SH")));
            z.gvc = u.value(i, QStringLiteral("GVC")).toInt();
            z.kundeBlz = str(u.value(i, QStringLiteral("KUNDEBLZ")));
            z.kundeKonto = str(u.value(i, QStringLiteral("KUNDEKONTO")));
            z.nameKunde = u.value(i, QStringLiteral("NAMEKUNDE")).toString();
            z.vzweck = u.value(i, QStringLiteral("VZWECK1")).toString();
            z.umsinfo = u.value(i, QStringLiteral("UMSINFO")).toString();
            schreiben(z.nr, pruefen(z));
            if (fortschritt)
                fortschritt(QStringLiteral("Suchlauf für Konto ") + str(u.value(i, QStringLiteral("VERWKONTO"))), i + 1, n);
        }
    } catch (...) {
        // the lines searched so far keep their result
        m_db.commitRetaining();
        throw;
    }
    m_db.commitRetaining();
    u.refresh();
    u.first();
}

}
