/*
 * Loads the lists of graduated rents, of moves and notices and of birthdays into the form's one
 * shared grid. A loader settles house and period, lets Personenlisten fill its dataset and passes
 * that dataset with its column titles to zeigen. The rent and move lists take house and period
 * from auswahl, which can use up a pending reminder and change the period in Vars; the birthday
 * lists read Vars directly. The birthday loader is registered twice, once for tenants and once for
 * owners.
 */
#include "reports/ui/Personenlistenlader.h"
#include "reports/ui/Spaltenansicht.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "reports/Listendaten.h"
#include "reports/Personenlisten.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace domv {

namespace {

namespace P = Personenlisten;

// The grid is shared by all these lists, so it is switched to the ungrouped view before the new
// columns are set.
void zeigen(TListenForm& f, Dataset& ds, const QList<QPair<QString, QString>>& spalten)
{
    f.ungruppiertZeigen();
    spaltenZeigen(f.grid(), ds, spalten);
    if (!ds.isEmpty())
        f.grid()->selectRow(0);
}

// The house and period of the graduated-rent and move lists: all houses and the
// reminder dates once when the master-data page's reminder opened the list.
struct Auswahl {
    // -1 stands for all houses.
    int onr;
    QDate von, bis;
};
// The period is chosen in this order: the whole period, then the reminder's dates if the caller
// allows them, then the dates in Vars. Without Vars the dates stay invalid unless the whole period
// is set.
Auswahl auswahl(TListenForm& f, bool erinnerungNutzen)
{
    const bool erinnerung = Vars && Vars->ErinnerungsListe;
    // The condition covers both parts before the question mark: either all houses or a pending
    // reminder gives -1. This holds even when the reminder's dates are not used.
    Auswahl a{f.AllHouses || erinnerung ? -1 : f.HouseNr, Vars ? Vars->DatumVon : QDate(), Vars ? Vars->DatumBis : QDate()};
    if (f.WholePeriod) {
        a.von = P::ganzVon();
        a.bis = P::ganzBis();
    } else if (erinnerung && erinnerungNutzen) {
        a.von = Vars->ErinnerungVon;
        a.bis = Vars->ErinnerungBis;
        // The reminder's period becomes the normal one and the flag is cleared. A reload therefore
        // keeps these dates but follows the form's own choice of house again.
        Vars->DatumVon = a.von;
        Vars->DatumBis = a.bis;
        Vars->ErinnerungsListe = false;
    }
    return a;
}

void ladeStaffMietListe(TListenForm& f)
{
    const Auswahl a = auswahl(f, true);
    Dataset& ds = f.daten().StaffMietIBQuery;
    P::ladeStaffelmieten(ds, a.onr, a.von, a.bis);
    for (const char* feld : {"STAFFMIETALT", "STAFFMIET", "DIFFSTAFFMIET"})
        ds.setDisplayFormat(QString::fromLatin1(feld), QStringLiteral("#,##0.00"));
    zeigen(f, ds,
           {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
            {QStringLiteral("KNR"), QStringLiteral("Konto")},
            {QStringLiteral("VZBEZ"), QStringLiteral("Position")},
            {QStringLiteral("BEWSTR"), QStringLiteral("Bewohner")},
            {QStringLiteral("STAFFMIETALT"), QStringLiteral("vorherige Staffel")},
            {QStringLiteral("SDATUMALT"), QStringLiteral("vorheriges Datum")},
            {QStringLiteral("STAFFMIET"), QStringLiteral("aktuelle Staffel")},
            {QStringLiteral("SDATUM"), QStringLiteral("aktuelles Datum")},
            {QStringLiteral("DIFFSTAFFMIET"), QStringLiteral("Differenz")}});
}

void ladeEinAuszugListe(TListenForm& f)
{
    Dataset& ds = f.daten().BEAusEinzugQuery;
    // List group 1 holds the tenants' lists; in it, list type 11 is the list of notices given and
    // the others are move lists.
    const bool bewohner = f.ListGroup == 1;
    if (bewohner && f.ListType == 11) {
        // The reminder dates are not used here.
        const Auswahl a = auswahl(f, false);
        P::ladeGekuendigte(ds, a.onr, a.von, a.bis);
        zeigen(f, ds,
               {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                {QStringLiteral("KNR"), QStringLiteral("Konto")},
                {QStringLiteral("BESTR"), QStringLiteral("Bewohner")},
                {QStringLiteral("EINDATUM"), QStringLiteral("Einzug am")},
                {QStringLiteral("AUSDATUM"), QStringLiteral("Auszug am")},
                {QStringLiteral("GEKDATUM"), QStringLiteral("Gekündigt")}});
        return;
    }
    const Auswahl a = auswahl(f, true);
    const auto* art = f.findChild<QComboBox*>(QStringLiteral("cbEinAuszug"));
    // A missing combo box or one without a selection counts as its first entry.
    P::ladeEinAuszug(ds, a.onr, a.von, a.bis, bewohner, art ? std::max(0, art->currentIndex()) : 0);
    // Tenants and owners share the same fields. For owners the move-in and move-out dates are
    // titled as purchase and sale.
    zeigen(f, ds,
           {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
            {QStringLiteral("KNR"), QStringLiteral("Konto")},
            {QStringLiteral("BESTR"), bewohner ? QStringLiteral("Bewohner") : QStringLiteral("Eigentümer")},
            {QStringLiteral("EINDATUM"), bewohner ? QStringLiteral("Einzug am") : QStringLiteral("Kauf am")},
            {QStringLiteral("AUSDATUM"), bewohner ? QStringLiteral("Auszug am") : QStringLiteral("Verkauf am")}});
}

void ladeGeburtstagsliste(TListenForm& f, bool bewohner)
{
    if (!Vars)
        return;
    Dataset& ds = f.daten().IBQueryGeburtstagsListe;
    // Checks the period before any query runs; a non-empty text is the reason for refusing it.
    const QString meldung = P::geburtstagsPruefung(Vars->DatumVon, Vars->DatumBis, QDate::currentDate().year());
    if (!meldung.isEmpty()) {
        // The old rows are removed before the message appears, so no birthdays of an earlier
        // period remain. The code then goes on and shows the empty list with its columns.
        P::geburtstagslisteLeeren(ds);
        MsgDlg(meldung, MsgKind::Information);
    } else if (bewohner) {
        P::geburtstagslisteBew(f.database(), ds, f.AllHouses ? -1 : f.HouseNr, Vars->DatumVon, Vars->DatumBis);
    } else {
        P::geburtstagslisteEig(f.database(), ds, f.AllHouses ? -1 : f.HouseNr, Vars->DatumVon, Vars->DatumBis);
    }
    ds.setDisplayFormat(QStringLiteral("GEBURTSTAG_AM"), QStringLiteral("dd.mm."));
    QList<QPair<QString, QString>> spalten{{QStringLiteral("GEBURTSTAG_AM"), QStringLiteral("Geburtstag am")},
                                           {QStringLiteral("NAME"), QStringLiteral("Name")},
                                           {QStringLiteral("TEL"), QStringLiteral("Tel.")}};
    // House and apartment appear in the tenants' list only.
    if (bewohner)
        spalten << qMakePair(QStringLiteral("ONR"), QStringLiteral("Haus")) << qMakePair(QStringLiteral("KNRSTR"), QStringLiteral("Wohnung"));
    spalten << qMakePair(QStringLiteral("ALTER"), QStringLiteral("Alter")) << qMakePair(QStringLiteral("GEBURTSJAHR"), QStringLiteral("Geburtsjahr"));
    zeigen(f, ds, spalten);
}

} // namespace

void personenlistenEinrichten()
{
    Listenlader& l = Listenlader::instance();
    l.addLader(QStringLiteral("LoadStaffMietListe"), ladeStaffMietListe);
    l.addLader(QStringLiteral("LoadEinAuszugListe"), ladeEinAuszugListe);
    // The lambdas fix the tenant flag, because a loader is called with the form alone.
    l.addLader(QStringLiteral("LoadGeburtstagslisteBew"), [](TListenForm& f) { ladeGeburtstagsliste(f, true); });
    l.addLader(QStringLiteral("LoadGeburtstagslisteEig"), [](TListenForm& f) { ladeGeburtstagsliste(f, false); });
}

}
