#include "settlements/HDBerechnung.h"

#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

namespace domv {

struct HDBerechnung::Person {
    int knr = 0;
    int ihrAbrTage = 0;
    int abrTage = 0;
    QDate ihrVon, ihrBis;
    QString name;
};

HDBerechnung::HDBerechnung(Database& db, const Anteile::Schluesseltabelle& schluessel)
    : m_db(db)
    , m_schluessel(schluessel)
{
}

HDBerechnung::~HDBerechnung() = default;

QList<HDBerechnung::Zeile> HDBerechnung::uebersicht(Database& db, int onr, const QDate& von, const QDate& bis, bool bewohnerSeite)
{
    Query q(db, QStringLiteral(
        "select H.ART, H.TEXT, coalesce(K.KVERTEILUNG, 'N'), coalesce(K.KUSCHLNR1, 0), coalesce(K.KUSCHLNR2, 0), min(H.BNR), sum(H.BETRAG) "
        "from HDBUCH H join BUCHUNG B on B.BNR = H.BNR join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
        "where (B.ONRSOLL = :ONR or B.ONRHABEN = :ONR) and B.WDATUM between :VON and :BIS and K.KBEW = :SEITE "
        "group by H.ART, H.TEXT, coalesce(K.KVERTEILUNG, 'N'), coalesce(K.KUSCHLNR1, 0), coalesce(K.KUSCHLNR2, 0) "
        "having sum(H.BETRAG) <> 0 "
        "order by 1, 2, 6, 7, 3"));
    q.bind(QStringLiteral("ONR"), onr);
    q.bind(QStringLiteral("VON"), von);
    q.bind(QStringLiteral("BIS"), bis);
    q.bind(QStringLiteral("SEITE"), bewohnerSeite ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    QList<Zeile> out;
    while (q.next())
        out << Zeile{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt(), q.value(4).toInt(),
                     q.value(5).toInt(), q.value(6).toDouble()};
    return out;
}

bool HDBerechnung::berechnen(const Parameter& p, const Fortschritt& fortschritt)
{
    m_p = p;
    const QList<Zeile> bew = uebersicht(m_db, p.onr, p.abrVon, p.abrBis, true);
    const QList<Zeile> eig = uebersicht(m_db, p.onr, p.abrVon, p.abrBis, false);
    if (bew.isEmpty() && eig.isEmpty())
        return false;
    m_bsonst = TVars::GetObjektArt(p.onr, m_db);

    // The persons of the last run of the house.
    const QString filter = p.basisArt == 3 || (p.basisArt == 2 && m_bsonst == 1) ? QStringLiteral(" and KNR > 200000")
        : p.basisArt == 1                                                         ? QStringLiteral(" and KNR < 200000")
                                                                                  : QString();
    QList<Person> personen;
    {
        Query q(m_db, QStringLiteral("select KNR, IHRABRTAGE, ABRTAGE, IHRABRVON, IHRABRBIS, NAME from NKMASTER where ONR=:ONR") + filter
                          + QStringLiteral(" order by KNR"));
        q.bind(QStringLiteral("ONR"), p.onr);
        q.exec();
        while (q.next())
            personen << Person{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), q.value(3).toDate(), q.value(4).toDate(),
                               q.value(5).toString().trimmed()};
    }

    // All lines of a computation or none: an error leaves the previous ones.
    UnitOfWork uow(m_db);
    m_db.execute(QStringLiteral("delete from HDDETAIL where ONR=:ONR"), {{QStringLiteral("ONR"), p.onr}});
    m_namen.clear();
    m_anteile.clear();
    m_anteileGelesen = false;
    m_einfuegen = std::make_unique<Query>(
        m_db, QStringLiteral("insert into HDDETAIL (NR, ONR, KNR, BETRAG, TEXT, ART, BETRAG_GES, BETRAG_MATERIAL, BETRAGHD_GES, USCHL_BEZ, KBEW) "
                             "values (gen_id(HDDETAIL_NR_GEN, 1), :ONR, :KNR, :BETRAG, :TEXT, :ART, :GES, :MAT, :HDGES, :USCHL, :KBEW)"));
    struct Aufraeumen {
        std::unique_ptr<Query>& q;
        ~Aufraeumen() { q.reset(); }
    } aufraeumen{m_einfuegen};
    const QList<Linie> bewLinien = linienLesen(bew, true);
    const QList<Linie> eigLinien = linienLesen(eig, false);
    int n = 0;
    for (const Person& person : personen) {
        if (person.knr < 200000) {
            ComputeHDPerson(person, bewLinien, false);
        } else {
            ComputeHDPerson(person, eigLinien, false);
            const QVariant selbst = m_db.scalar(QStringLiteral("select eigennutzer from eigentuemer where onr=:onr and knr=:knr"),
                                                {{QStringLiteral("onr"), p.onr}, {QStringLiteral("knr"), person.knr}});
            if (selbst.toString() == QLatin1String("J") && m_bsonst == 2)
                ComputeHDPerson(person, bewLinien, true);
        }
        if (fortschritt)
            fortschritt(++n, int(personen.size()),
                        QStringLiteral("Berechne Bescheinigung für ") + TVars::KNRToStr(person.knr) + u' ' + person.name);
    }
    uow.commit();
    return true;
}

HDBerechnung::Anteilsatz HDBerechnung::anteilZeile(int knr)
{
    // every person of the house needs his row: the house's rows read once per
    // computation, the columns matched to keys once
    if (!m_anteileGelesen) {
        m_anteileGelesen = true;
        Query q(m_db, QStringLiteral("select * from abranteile where onr=:ionr"));
        q.bind(QStringLiteral("ionr"), m_p.onr);
        q.exec();
        int spalteKnr = -1, spalteHeizk = -1;
        std::vector<std::pair<int, int>> spalten; // column, key
        for (int i = 0; i < q.columnCount(); ++i) {
            const QString name = q.columnName(i).toUpper();
            if (name == QLatin1String("KNR")) {
                spalteKnr = i;
            } else if (name == QLatin1String("HEIZK")) {
                spalteHeizk = i;
            } else if (name.size() >= 2 && name.size() <= 3 && name.startsWith(u'S')) {
                bool zahl = false;
                const int k = name.mid(1).toInt(&zahl);
                if (zahl && k >= 1 && k <= 99)
                    spalten.emplace_back(i, k);
            }
        }
        while (q.next()) {
            const int zeileKnr = q.value(spalteKnr).toInt();
            if (m_anteile.contains(zeileKnr))
                continue; // the first row of an account counts
            Anteilsatz a;
            a.gefunden = true;
            if (spalteHeizk >= 0)
                a.heizk = q.value(spalteHeizk).toDouble();
            for (const auto& [i, k] : spalten)
                a.s[size_t(k)] = q.value(i).toDouble();
            m_anteile.insert(zeileKnr, a);
        }
    }
    return m_anteile.value(knr);
}

// In an owners' settlement of a house with tenants too, the tenant-side shares
// of an owner come from his unit's tenant row.
HDBerechnung::Anteilsatz HDBerechnung::einheitsAnteile(int ownerKnr, int enr)
{
    for (int knr : {ownerKnr - 100000, enr * 100 + 100001, enr * 100 + 100002}) {
        Anteilsatz a = anteilZeile(knr);
        if (a.gefunden)
            return a;
    }
    return {};
}

void HDBerechnung::ComputeHDPerson(const Person& person, const QList<Linie>& linien, bool tenantLookup)
{
    bool ehemalig = false;
    int einheit = 0;
    TVars::SplitPersonKNR(person.knr, ehemalig, einheit);
    int anteilKnr = person.knr;
    if (tenantLookup) {
        anteilKnr = TenantKNRInPeriod(m_p.onr, einheit, person.ihrVon, person.ihrBis);
        if (anteilKnr == 0)
            return;
    }
    const Anteilsatz anteile = anteilZeile(anteilKnr);
    const Anteilsatz einheitAnteile =
        m_p.basisArt == 3 && m_bsonst == 2 && person.knr > 200000 ? einheitsAnteile(person.knr, einheit) : Anteilsatz();
    for (const Linie& l : linien)
        ComputeHDLine(person, l, anteile, einheitAnteile);
}

QList<HDBerechnung::Linie> HDBerechnung::linienLesen(const QList<Zeile>& zeilen, bool bewohnerSeite)
{
    // Each line draws on the bookings of its own group only: kind, text, both
    // keys and the passing-on mark, so lines differing in the second key or
    // the mark do not count each other's bookings.
    const QString seite = m_bsonst == 2 && m_p.basisArt == 2 ? QStringLiteral(" and K.KBEW in ('J', 'N')") : QStringLiteral(" and K.KBEW = :SEITE");
    Query q(m_db, QStringLiteral(
        "select H.BETRAG, H.BETRAG_GES, H.BETRAG_MATERIAL, coalesce(K.KVERTEILUNG, 'N'), K.BHEIZ, coalesce(K.IHEIZK, 0), "
        "coalesce(K.KKSTNR, 0), coalesce(K.KUSCHLNR1, 0), coalesce(K.KUSCHLPROZ1, 0), coalesce(K.KUSCHLNR2, 0), coalesce(K.KUSCHLPROZ2, 0) "
        "from HDBUCH H join BUCHUNG B on B.BNR = H.BNR join KONTEN K on K.ONR = B.ONRSOLL and K.KNR = B.KSOLL "
        "where (B.ONRSOLL = :ONR or B.ONRHABEN = :ONR2) and H.ART = :ART and coalesce(H.TEXT, '') = :TEXT and coalesce(K.KUSCHLNR1, 0) = :K1 "
        "and coalesce(K.KUSCHLNR2, 0) = :K2 and coalesce(K.KVERTEILUNG, 'N') = :KV and B.WDATUM between :VON and :BIS")
        + seite + QStringLiteral(" order by H.ART, B.DATUM"));
    QList<Linie> linien;
    for (const Zeile& zeile : zeilen) {
        q.bind(QStringLiteral("ONR"), m_p.onr);
        q.bind(QStringLiteral("ONR2"), m_p.onr);
        q.bind(QStringLiteral("ART"), zeile.art);
        q.bind(QStringLiteral("TEXT"), zeile.text);
        q.bind(QStringLiteral("K1"), zeile.key1);
        q.bind(QStringLiteral("K2"), zeile.key2);
        q.bind(QStringLiteral("KV"), zeile.kverteilung);
        q.bind(QStringLiteral("VON"), m_p.abrVon);
        q.bind(QStringLiteral("BIS"), m_p.abrBis);
        if (q.hasParameter(QStringLiteral("SEITE")))
            q.bind(QStringLiteral("SEITE"), bewohnerSeite ? QStringLiteral("J") : QStringLiteral("N"));
        q.exec();
        Linie l{zeile, {}, bewohnerSeite};
        while (q.next()) {
            Buchung b;
            b.betrag = q.value(0).toDouble();
            b.gesamt = q.value(1).toDouble();
            b.material = q.value(2).toDouble();
            b.kverteilung = q.value(3).toString();
            b.heizung = q.value(4).toString() == QLatin1String("J") || (q.value(5).toInt() >= 1 && q.value(6).toInt() == 3);
            b.k1 = q.value(7).toInt();
            b.p1 = q.value(8).toDouble();
            b.k2 = q.value(9).toInt();
            b.p2 = q.value(10).toDouble();
            l.buchungen << b;
        }
        q.close();
        linien << l;
    }
    return linien;
}

void HDBerechnung::ComputeHDLine(const Person& person, const Linie& linie, const Anteilsatz& anteile, const Anteilsatz& einheitAnteile)
{
    const Zeile& zeile = linie.zeile;
    const bool ausEinheit = m_p.basisArt == 3 && m_bsonst == 2 && person.knr > 200000;
    // Keys 1-49 are the tenant side; the heating share is that of the line's side,
    // as the settlement charged it: an owner-side heating account by his own row.
    auto quelle = [&](bool mieterSeite) -> const Anteilsatz& { return ausEinheit && mieterSeite ? einheitAnteile : anteile; };
    double hdGesamt = 0, gesamt = 0, material = 0, a = 0;
    QString kverteilung = zeile.kverteilung;
    int k1 = -1, k2 = -1;
    for (const Buchung& bu : linie.buchungen) {
        const double betrag = bu.betrag;
        hdGesamt += betrag;
        gesamt += bu.gesamt;
        material += bu.material;
        kverteilung = bu.kverteilung;
        if (bu.heizung) {
            if (m_p.heizGesamt != 0)
                a += betrag * quelle(linie.bewohnerSeite).heizk / m_p.heizGesamt;
            continue;
        }
        for (const auto& [k, proz] : {std::pair{bu.k1, bu.p1}, std::pair{bu.k2, bu.p2}}) {
            const double prozent = proz / 100;
            if (k < 1 || k > 99 || prozent <= 0)
                continue;
            const TUmlageschluessel& s = m_schluessel[size_t(k)];
            const double w = quelle(k < 50).s[size_t(k)];
            if (s.Gesamt == 0)
                continue;
            double b = betrag * w / s.Gesamt;
            if (s.Art == 1 && person.abrTage >= 1 && person.ihrAbrTage != person.abrTage)
                b = b * person.ihrAbrTage / person.abrTage;
            if (prozent != 100)
                b = b * prozent / 100;
            a += b;
        }
        k1 = bu.k1;
        k2 = bu.k2;
    }
    if (a == 0)
        return;
    if (k1 < 0) {
        k1 = zeile.key1;
        k2 = zeile.key2;
    }
    const auto schluessel = qMakePair(k1, k2);
    auto name = m_namen.constFind(schluessel);
    if (name == m_namen.constEnd())
        name = m_namen.insert(schluessel, KeyNamesText(m_p.onr, k1, k2));
    Query& ins = *m_einfuegen;
    ins.bind(QStringLiteral("ONR"), m_p.onr);
    ins.bind(QStringLiteral("KNR"), person.knr);
    ins.bind(QStringLiteral("BETRAG"), a);
    ins.bind(QStringLiteral("TEXT"), zeile.text);
    ins.bind(QStringLiteral("ART"), zeile.art);
    ins.bind(QStringLiteral("GES"), gesamt);
    ins.bind(QStringLiteral("MAT"), material);
    ins.bind(QStringLiteral("HDGES"), hdGesamt);
    ins.bind(QStringLiteral("USCHL"), *name);
    ins.bind(QStringLiteral("KBEW"), kverteilung == QLatin1String("J") ? QStringLiteral("J") : QStringLiteral("N"));
    ins.exec();
}

int HDBerechnung::TenantKNRInPeriod(int onr, int unit, const QDate& von, const QDate& bis)
{
    Query q(m_db, QStringLiteral("select KNR, VBEGINN, VENDE from bewohner where ONR=:IONR and ENR=:IENR"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IENR"), unit);
    q.exec();
    int knr = 0;
    while (q.next()) {
        QDate b = q.value(1).toDate();
        QDate e = q.value(2).toDate();
        if (!b.isValid())
            b = QDate(1900, 1, 1);
        int tage = 0;
        if (TMain_DM::OverlapDays(b, e, von, bis, tage))
            knr = q.value(0).toInt();
    }
    return knr;
}

QString HDBerechnung::KeyNamesText(int onr, int key1, int key2)
{
    const QString sql = key1 <= 49 ? QStringLiteral("select bez from buschlu where onr=:onr and nr=:nr")
                                   : QStringLiteral("select bez from euschlu where onr=:onr and nr=:nr");
    auto name = [&](int nr) {
        return m_db.scalar(sql, {{QStringLiteral("onr"), onr}, {QStringLiteral("nr"), nr}}).toString().trimmed();
    };
    QString t = key1 > 0 ? name(key1) : QString();
    if (key2 > 0)
        t += u'/' + name(key2);
    return t.isEmpty() ? QStringLiteral("Heizkostenabr.") : t;
}

}
