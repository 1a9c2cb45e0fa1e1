/*
 * Compares, for one reserve position, the advances each owner owed with those he paid, and offers
 * to book the missing allocation. Control enters at pruefen, which fills dxMemDataRL row by row
 * through vorauszahlung, stores the results with the position and the owners in one unit of work,
 * and then adds the sums per unit. Only after that commit is the dialog asked, and its consent
 * leads to RestzufuehrungBuchen with a unit of work of its own. The position's dataset is shared
 * with the settlement and is put back into edit mode after each commit.
 */
#include "reserves/Ruecklagenpruefung.h"
#include "core/Money.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/db/UnitOfWork.h"
#include "reserves/Ruecklagenabrechnung.h"

#include <QHash>
#include <cmath>

namespace domv {

Ruecklagenpruefung::Ruecklagenpruefung(Database& db, TVars& vars)
    : dxMemDataRL(db, QStringLiteral("dxMemDataRL"))
    , m_db(db)
    , m_vars(vars)
{
    dxMemDataRL.defineFields(felder());
}

// pruefen addresses the columns by these names, so a renamed entry has to be changed there as
// well.
QStringList Ruecklagenpruefung::felder()
{
    return {QStringLiteral("KNR"),     QStringLiteral("RLIST"),   QStringLiteral("RLSOLL"),    QStringLiteral("IHRABRTAGE"),
            QStringLiteral("EZBEGINN"), QStringLiteral("EZENDE"), QStringLiteral("TAGE"),      QStringLiteral("SUMDIFF"),
            QStringLiteral("SUMSOLL"), QStringLiteral("SUMIST"),  QStringLiteral("HAUSGVZ"),   QStringLiteral("SOLLEIGRL"),
            QStringLiteral("SOLLEIGHG"), QStringLiteral("RLZUFGES")};
}

// Returns one owner's advances for one reserve slot, paid ones with bezahlt and due ones without.
// A result without a row counts as 0.
double Ruecklagenpruefung::vorauszahlung(int onr, int knr, const QDate& von, const QDate& bis, bool bezahlt, int slot)
{
    // The slot becomes part of a column name, RL1 to RL7, so any other value has to leave before
    // the query.
    if (slot < 1 || slot > 7)
        return 0.0;
    Query& q = m_db.prepared(QStringLiteral("select * from ABRECHNUNG_VZ(:IONR, :IKNR, :DTVON, :DTBIS, :BISTVZ)"));
    q.bind(QStringLiteral("IONR"), onr);
    q.bind(QStringLiteral("IKNR"), knr);
    q.bind(QStringLiteral("DTVON"), von);
    q.bind(QStringLiteral("DTBIS"), bis);
    q.bind(QStringLiteral("BISTVZ"), bezahlt ? QStringLiteral("J") : QStringLiteral("N"));
    q.exec();
    double v = 0.0;
    if (q.next())
        v = q.value(QStringLiteral("RL%1").arg(slot)).toDouble();
    q.close();
    return Money::Round2(v);
}

// Cancelling at the end does not undo the stored due figures, since they are committed before the
// question is asked. The return value only decides whether printing goes on.
bool Ruecklagenpruefung::pruefen(Ruecklagenabrechnung& abrechnung, Dataset& liste)
{
    const int onr = abrechnung.onr();
    const QDate von = abrechnung.von(), bis = abrechnung.bis();
    const int slot = abrechnung.vorauszahlungsSlot();
    Dataset& pos = abrechnung.position();
    m_ergebnis = Ergebnis{};
    m_ergebnis.gebucht = Money::Round2(pos.value(QStringLiteral("ZUF")).toDouble());

    // 1.-2. Paid and due advances per owner.
    dxMemDataRL.close();
    dxMemDataRL.open();
    struct Eigner {
        int knr;
        double gesAnteil;
    };
    std::vector<Eigner> eigner;
    double soll = 0.0;
    for (int r = 0; r < liste.recordCount(); ++r) {
        const int knr = liste.value(r, QStringLiteral("KNR")).toInt();
        // GESANTEIL has no column in dxMemDataRL, so it is kept beside it; row r of both must
        // belong to the same owner, as the second loop relies on it.
        eigner.push_back({knr, liste.value(r, QStringLiteral("GESANTEIL")).toDouble()});
        dxMemDataRL.append();
        dxMemDataRL.setValue(QStringLiteral("KNR"), knr);
        dxMemDataRL.setValue(QStringLiteral("RLIST"), vorauszahlung(onr, knr, von, bis, true, slot));
        QDate beginn = liste.value(r, QStringLiteral("EZBEGINN")).toDate();
        QDate ende = liste.value(r, QStringLiteral("EZENDE")).toDate();
        int tage = 0;
        TMain_DM::OverlapDays(beginn, ende, von, bis, tage);
        dxMemDataRL.setValue(QStringLiteral("IHRABRTAGE"), tage);
        dxMemDataRL.setValue(QStringLiteral("EZBEGINN"), beginn);
        dxMemDataRL.setValue(QStringLiteral("EZENDE"), ende);
        // Both end days count, so 1 January to 31 December of a common year gives 364 + 1 = 365.
        dxMemDataRL.setValue(QStringLiteral("TAGE"), int(von.daysTo(bis)) + 1);
        const double rlsoll = vorauszahlung(onr, knr, von, bis, false, slot);
        dxMemDataRL.setValue(QStringLiteral("RLSOLL"), rlsoll);
        soll += rlsoll;
        dxMemDataRL.post();
    }
    m_ergebnis.soll = Money::Round2(soll);

    // The position's due figures and all owners' figures are stored together or not at all.
    UnitOfWork uow(m_db);
    // 3. The position's due figures.
    if (!pos.isEditing())
        pos.edit();
    pos.setValue(QStringLiteral("ZUF_SOLL"), m_ergebnis.soll);
    // ENTN is added, so it enters with its stored sign: 1000 opening, 200 due, -50 withdrawn and
    // 10 of ticked items give 1160.
    pos.setValue(QStringLiteral("ENDSTAND_SOLL"),
                 Money::Round2(pos.value(QStringLiteral("ANFSTAND")).toDouble() + m_ergebnis.soll + pos.value(QStringLiteral("ENTN")).toDouble()
                               + abrechnung.angehakteSumme()));
    pos.post();

    // 4. Shortfalls, per unit sums and the owners' figures.
    struct Summen {
        double diff = 0, ist = 0, soll = 0;
    };
    QHash<int, Summen> einheiten;
    double fehlbetrag = 0.0;
    for (int r = 0; r < dxMemDataRL.recordCount(); ++r) {
        const int knr = dxMemDataRL.value(r, QStringLiteral("KNR")).toInt();
        const double ist = dxMemDataRL.value(r, QStringLiteral("RLIST")).toDouble();
        const double rlsoll = dxMemDataRL.value(r, QStringLiteral("RLSOLL")).toDouble();
        // An overpayment counts as no shortfall, so it cannot make up for what another owner still
        // owes.
        const double fehlt = ist >= rlsoll ? 0.0 : Money::Round2(rlsoll - ist);
        fehlbetrag += fehlt;
        // Integer division groups the owners of a unit: 200301 and 200302 both give 3, so a change
        // of owner within the period falls into one sum.
        Summen& s = einheiten[(knr - 200000) / 100];
        s.diff += fehlt;
        s.ist += ist;
        s.soll += rlsoll;
        const double gesAnteil = eigner[size_t(r)].gesAnteil;
        // An owner whose GESANTEIL is 0 is stored with a due amount of 0, while dxMemDataRL and
        // the total keep the calculated one.
        m_db.execute(QStringLiteral("update EIGENTUEMER set IST_RL_POS = :I, SOLL_RL_POS = :S where ONR = :ONR and KNR = :KNR"),
                     {{QStringLiteral("I"), ist},
                      {QStringLiteral("S"), gesAnteil != 0.0 ? rlsoll : 0.0},
                      {QStringLiteral("ONR"), onr},
                      {QStringLiteral("KNR"), knr}});
    }
    // 5.
    uow.commit();
    pos.edit();
    // The list is read again only after the commit; the steps below work from dxMemDataRL and no
    // longer need its rows.
    liste.refresh();

    // 6. Every owner carries the sums of his unit.
    for (int r = 0; r < dxMemDataRL.recordCount(); ++r) {
        dxMemDataRL.setCurrentRow(r);
        const Summen s = einheiten.value((dxMemDataRL.value(QStringLiteral("KNR")).toInt() - 200000) / 100);
        dxMemDataRL.edit();
        dxMemDataRL.setValue(QStringLiteral("SUMDIFF"), Money::Round2(s.diff));
        dxMemDataRL.setValue(QStringLiteral("SUMSOLL"), Money::Round2(s.soll));
        dxMemDataRL.setValue(QStringLiteral("SUMIST"), Money::Round2(s.ist));
        dxMemDataRL.post();
    }
    if (!dxMemDataRL.isEmpty())
        dxMemDataRL.first();

    // 7. Paid against booked.
    m_ergebnis.fehlbetrag = Money::Round2(fehlbetrag);
    // With two owners due 100 each who paid 120 and 70, the shortfall is 30 and the paid total 200
    // - 30 = 170, not the 190 received.
    m_ergebnis.bezahlt = Money::Round2(m_ergebnis.soll - m_ergebnis.fehlbetrag);
    IstVorauszahlungen::Pruefung p;
    p.position = abrechnung.nr();
    p.kzuf = abrechnung.kzuf();
    p.knrp = abrechnung.knrp();
    p.kontoText = QString::number(abrechnung.kzuf()); // the dialog puts "Konto " in front
    p.soll = m_ergebnis.soll;
    p.gebucht = m_ergebnis.gebucht;
    p.bezahlt = m_ergebnis.bezahlt;
    if (!p.weichtAb())
        return true;
    // Without a dialog set, a difference counts as cancelled, so nothing is booked unasked.
    if (!pruefDialog || !pruefDialog(p))
        return false;
    RestzufuehrungBuchen(abrechnung, p.differenz());
    return true;
}

// Raises ZUF and ENDSTAND by the same rounded amount, so the position stays in balance with the
// posting made in the same unit of work. The due figures are not changed, and ergebnis() still
// shows the allocation as it was before this booking.
void Ruecklagenpruefung::RestzufuehrungBuchen(Ruecklagenabrechnung& abrechnung, double betrag)
{
    IstVorauszahlungen::Pruefung p;
    p.position = abrechnung.nr();
    p.kzuf = abrechnung.kzuf();
    p.knrp = abrechnung.knrp();
    const double a = Money::Round2(betrag);
    Dataset& pos = abrechnung.position();
    UnitOfWork uow(m_db);
    IstVorauszahlungen::RestzufuehrungBuchen(m_db, m_vars, p, abrechnung.bis(), a);
    if (!pos.isEditing())
        pos.edit();
    pos.setValue(QStringLiteral("ZUF"), Money::Round2(pos.value(QStringLiteral("ZUF")).toDouble() + a));
    pos.setValue(QStringLiteral("ENDSTAND"), Money::Round2(pos.value(QStringLiteral("ENDSTAND")).toDouble() + a));
    pos.post();
    uow.commit();
    pos.edit();
}

}
