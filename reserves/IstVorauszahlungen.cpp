#include "reserves/IstVorauszahlungen.h"

#include "accounting/Belegzaehler.h"
#include "accounting/Buchungsroutinen.h"
#include "accounting/Kontensalden.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

namespace domv {

namespace {
const QString kRestzufuehrung = QStringLiteral("Restzuführung");

QString rl(int n, const char* suffix = "") { return QStringLiteral("RL%1%2").arg(n).arg(QLatin1String(suffix)); }
}

IstVorauszahlungen::IstVorauszahlungen(Database& db, TVars& vars)
    : dxMemDataVZ(db, QStringLiteral("dxMemDataVZ"))
    , m_db(db)
    , m_vars(vars)
{
    dxMemDataVZ.defineFields(felder());
}

QStringList IstVorauszahlungen::felder()
{
    QStringList f{QStringLiteral("KNR"), QStringLiteral("BK"), QStringLiteral("BK_NETTO"), QStringLiteral("HK"),
                  QStringLiteral("HK_NETTO"), QStringLiteral("Hausgeld"), QStringLiteral("Hausgeld_Netto")};
    for (int n = 1; n <= 7; ++n)
        f << rl(n);
    for (int n = 1; n <= 7; ++n)
        f << rl(n, "_Netto");
    for (int n = 1; n <= 7; ++n)
        f << rl(n, "_SOLL");
    f << QStringLiteral("SonUml") << QStringLiteral("SonUml_Netto") << QStringLiteral("HG_IST");
    return f;
}

void IstVorauszahlungen::oeffnen()
{
    dxMemDataVZ.close();
    dxMemDataVZ.open();
}

void IstVorauszahlungen::schliessen() { dxMemDataVZ.close(); }

double IstVorauszahlungen::Pruefung::differenz() const { return Money::Round2(Money::Round2(bezahlt) - Money::Round2(gebucht)); }

bool IstVorauszahlungen::Pruefung::weichtAb() const { return std::fabs(Money::Round2(bezahlt) - Money::Round2(gebucht)) > 0.009; }

IstVorauszahlungen::VZ IstVorauszahlungen::abfragen(int onr, int knr, const QDate& von, const QDate& bis, bool bezahlt)
{
    Query& q = m_db.prepared(QStringLiteral("select * from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("DTVON"), von);
    q.bind(QStringLiteral("DTBIS"), bis);
    q.bind(QStringLiteral("BISTVZ"), bezahlt ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    VZ v;
    if (q.next()) {
        auto d = [&q](const QString& f) { return q.value(f).toDouble(); };
        v.BKVZ = d(QStringLiteral("BKVZ"));
        v.BKVZ_NETTO = d(QStringLiteral("BKVZ_NETTO"));
        v.HKVZ = d(QStringLiteral("HKVZ"));
        v.HKVZ_NETTO = d(QStringLiteral("HKVZ_NETTO"));
        v.HAUSGVZ = d(QStringLiteral("HAUSGVZ"));
        v.HAUSGVZ_NETTO = d(QStringLiteral("HAUSGVZ_NETTO"));
        v.SONDERUML = d(QStringLiteral("SONDERUML"));
        v.SONDERUML_NETTO = d(QStringLiteral("SONDERUML_NETTO"));
        for (int n = 1; n <= 7; ++n) {
            v.RL[size_t(n)] = d(rl(n));
            v.RL_NETTO[size_t(n)] = d(rl(n, "_NETTO"));
        }
    }
    q.close();
    return v;
}

int IstVorauszahlungen::positionsKonto(int onr, int pos, int klasse)
{
    const QVariant v = m_db.scalar(QStringLiteral("select first 1 KNR from KONTEN where ONR = :ONR and RLPOS = :P and KKLASSE = :K order by KNR"),
                                   {{QStringLiteral("ONR"), onr}, {QStringLiteral("P"), pos}, {QStringLiteral("K"), klasse}});
    return v.isValid() && !v.isNull() ? v.toInt() : 0;
}

bool IstVorauszahlungen::LoadIstVorauszahlungen(bool istVZ, const QDate& von, const QDate& bis)
{
    // Each round evens out at most one position; a position the rest supply does
    // not even out (it cannot, but the guard keeps the loop finite) stops the run.
    for (int runde = 0; runde < 16; ++runde) {
        if (!laden(istVZ, von, bis))
            return true;
        const Pruefung gezeigt = m_pruefung;
        if (!pruefDialog || !pruefDialog(gezeigt))
            return false;
        // The dialog's re-booking may have changed the figures: the difference as it
        // stands now is booked, and the run goes on with the corrected advances.
        if (!laden(istVZ, von, bis))
            return true;
        if (m_pruefung.position != gezeigt.position)
            continue;
        UnitOfWork uow(m_db);
        RestzufuehrungBuchen(m_pruefung.differenz());
        uow.commit();
    }
    return false;
}

QString IstVorauszahlungen::abbruchText(const Pruefung& p)
{
    return QStringLiteral("Die Abrechnung wurde nicht erstellt: Die bisher gebuchte Zuführung auf Konto ") + p.kontoText
        + QStringLiteral(" weicht um ") + QLocale(QLocale::German).toString(std::fabs(p.differenz()), 'f', 2)
        + QStringLiteral(" von den bezahlten Rücklagen ab. Buchen Sie die Differenz in der Überprüfung der "
                         "Instandhaltungsrücklage (\"Weiter\") oder buchen Sie die Vorauszahlungen um und starten Sie die "
                         "Abrechnung erneut.");
}

bool IstVorauszahlungen::laden(bool istVZ, const QDate& von, const QDate& bis)
{
    const int onr = m_vars.AktONR;
    const int art = m_vars.AbrAuswArt;
    m_summen = Summen{};
    m_pruefung = Pruefung{};
    m_bis = bis;
    std::array<double, 8> bezahlt{}, soll{};
    oeffnen();

    std::vector<int> konten;
    {
        Query q(m_db, QStringLiteral("select KNR from KONTEN where ONR = :ONR and KABRECHNEN >= 1 order by KNR"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next())
            konten.push_back(q.value(0).toInt());
    }
    for (int knr : konten) {
        const VZ erst = abfragen(onr, knr, von, bis, istVZ);
        dxMemDataVZ.append();
        dxMemDataVZ.setValue(QStringLiteral("KNR"), knr);
        dxMemDataVZ.setValue(QStringLiteral("BK"), erst.BKVZ);
        dxMemDataVZ.setValue(QStringLiteral("BK_NETTO"), erst.BKVZ_NETTO);
        dxMemDataVZ.setValue(QStringLiteral("HK"), erst.HKVZ);
        dxMemDataVZ.setValue(QStringLiteral("HK_NETTO"), erst.HKVZ_NETTO);
        dxMemDataVZ.setValue(QStringLiteral("Hausgeld"), erst.HAUSGVZ);
        dxMemDataVZ.setValue(QStringLiteral("Hausgeld_Netto"), erst.HAUSGVZ_NETTO);
        dxMemDataVZ.setValue(QStringLiteral("SonUml"), erst.SONDERUML);
        dxMemDataVZ.setValue(QStringLiteral("SonUml_Netto"), erst.SONDERUML_NETTO);
        m_summen.SummeSonderumlage += erst.SONDERUML;
        m_summen.SummeSonderumlageNetto += erst.SONDERUML_NETTO;
        if (art >= 2) {
            m_summen.VZGesamt += erst.HAUSGVZ;
            for (int n = 1; n <= 7; ++n) {
                dxMemDataVZ.setValue(rl(n), erst.RL[size_t(n)]);
                dxMemDataVZ.setValue(rl(n, "_Netto"), erst.RL_NETTO[size_t(n)]);
            }
            const VZ faellig = abfragen(onr, knr, von, bis, false);
            for (int n = 1; n <= 7; ++n) {
                const double s = faellig.RL[size_t(n)];
                dxMemDataVZ.setValue(rl(n, "_SOLL"), s);
                soll[size_t(n)] += s;
                m_summen.SummeRLSoll += s;
                // What an owner paid beyond his due makes up for no other owner's
                // shortfall: the reserve settlement's check counts the same way.
                bezahlt[size_t(n)] += istVZ ? std::min(Money::Round2(erst.RL[size_t(n)]), Money::Round2(s)) : erst.RL[size_t(n)];
            }
            if (!istVZ) {
                const VZ ist = abfragen(onr, knr, von, bis, true);
                double hg = ist.HAUSGVZ;
                for (int n = 1; n <= 7; ++n)
                    hg += ist.RL[size_t(n)];
                dxMemDataVZ.setValue(QStringLiteral("HG_IST"), hg);
            }
        }
        dxMemDataVZ.post();
    }
    dxMemDataVZ.first();

    if (Land != 1 || (art != 2 && art != 3))
        return false;

    struct Pos {
        int nr, knrp, kontoVz;
    };
    std::vector<Pos> positionen;
    {
        Query q(m_db, QStringLiteral("select NR, KNRP, KONTO_VZ from RUECKPOS where ONR = :ONR order by KONTO_VZ"));
        q.bind(QStringLiteral("ONR"), onr);
        q.exec();
        while (q.next())
            positionen.push_back({q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt()});
    }
    Kontensalden salden(m_db);
    bool abweichung = false;
    for (const Pos& p : positionen) {
        const int n = (p.kontoVz - 60100) / 10;
        const int kzuf = positionsKonto(onr, p.nr, 1);
        if (n >= 1 && n <= 7 && (p.kontoVz - 60100) % 10 == 0 && kzuf != 0) {
            double netto = 0.0;
            Pruefung pr;
            pr.position = p.nr;
            pr.kzuf = kzuf;
            pr.knrp = p.knrp;
            pr.kontoText = QString::number(kzuf); // the dialog puts "Konto " in front
            pr.soll = soll[size_t(n)];
            pr.gebucht = salden.GetKontoSaldo(onr, kzuf, von, bis, true, netto);
            pr.bezahlt = bezahlt[size_t(n)];
            if (pr.weichtAb()) {
                abweichung = true;
                if (istVZ) {
                    m_pruefung = pr;
                    break;
                }
            }
        }
        if (const int kentn = positionsKonto(onr, p.nr, 19)) {
            double netto = 0.0;
            m_summen.SummeRLEntnahmen += salden.GetKontoSaldo(onr, kentn, von, bis, true, netto);
        }
    }
    return istVZ && abweichung;
}

void IstVorauszahlungen::RestzufuehrungBuchen(double betrag) { RestzufuehrungBuchen(m_db, m_vars, m_pruefung, m_bis, betrag); }

void IstVorauszahlungen::RestzufuehrungBuchen(Database& db, TVars& vars, const Pruefung& pruefung, const QDate& bis, double betrag)
{
    const int onr = vars.AktONR;
    const SqlParams p{{QStringLiteral("ONR"), onr},
                      {QStringLiteral("KS"), pruefung.kzuf},
                      {QStringLiteral("KH"), pruefung.knrp},
                      {QStringLiteral("D"), bis},
                      {QStringLiteral("T"), kRestzufuehrung}};
    const QVariant bnr = db.scalar(QStringLiteral("select first 1 BNR from BUCHUNG where ONRSOLL = :ONR and ONRHABEN = :ONR "
                                                  "and KSOLL = :KS and KHABEN = :KH and DATUM = :D and WDATUM = :D and TEXT = :T "
                                                  "order by BNR"),
                                   p);
    if (bnr.isValid() && !bnr.isNull()) {
        db.execute(QStringLiteral("update BUCHUNG set BETRAG = BETRAG + :B where BNR = :BNR"),
                   {{QStringLiteral("B"), Money::Round2(betrag)}, {QStringLiteral("BNR"), bnr}});
        return;
    }
    Buchungsroutinen routinen(db, vars);
    Buchungszeile z{.ONR = onr,
                    .KSoll = pruefung.kzuf,
                    .KHaben = pruefung.knrp,
                    .KlasseSoll = 1,
                    .KlasseHaben = 27,
                    .Datum = bis,
                    .WDatum = bis,
                    .Mwst = 0.0,
                    .Betrag = Money::Round2(betrag),
                    .BelegNr = Belegzaehler(db).lesen(onr).belnr,
                    .Text = kRestzufuehrung};
    routinen.InsertBuchung(z);
}

IstVorauszahlungen::Sonderumlage IstVorauszahlungen::sonderumlage(int knr)
{
    Sonderumlage s;
    if (!dxMemDataVZ.isOpen())
        return s;
    for (int r = 0; r < dxMemDataVZ.recordCount(); ++r) {
        if (dxMemDataVZ.value(r, QStringLiteral("KNR")).toInt() == knr) {
            s.brutto = dxMemDataVZ.value(r, QStringLiteral("SonUml")).toDouble();
            s.netto = dxMemDataVZ.value(r, QStringLiteral("SonUml_Netto")).toDouble();
            break;
        }
    }
    return s;
}

}
