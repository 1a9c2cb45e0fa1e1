// The prints of the groups "Bewohner" and "Eigentümer" of the lists window: the
// EUR/m² list, the signature lists, the master-data lists of the print
// selection, the person-days, the fixed amounts and shares, the move, graduated
// rent and birthday lists.
#include "reports/ui/Personendrucke.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Listendruck.h"
#include "reports/Listendaten.h"
#include "reports/Listendruck.h"
#include "reports/Listenwahl.h"
#include "reports/Personendruck.h"
#include "reports/ui/ListenSteuerung.h"
#include "reports/ui/Listenlader.h"
#include "reports/ui/TListenForm.h"
#include "reports/ui/ZweiListenAuswahl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <memory>
#include <vector>

namespace domv {

namespace {

using report::Berichtstexte;

// Finds a control by object name and type among the form's children. The result is null when
// either does not match, so callers test it before use.
template <class T>
T* suche(TListenForm& f, const char* name)
{
    return f.findChild<T*>(QString::fromLatin1(name));
}

// Works for check boxes and radio buttons alike; a control that is missing counts as not checked.
bool an(TListenForm& f, const char* name)
{
    const QAbstractButton* b = suche<QAbstractButton>(f, name);
    return b && b->isChecked();
}

bool nachName(TListenForm& f)
{
    return an(f, "rbSortName");
}

QString geld()
{
    return Vars ? Vars->Geldsymbol : QString();
}

QString heute()
{
    return QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
}

// The key number of the key combo's entry; 0 for none.
int schluesselNr(TListenForm& f)
{
    const QComboBox* c = f.schluessel();
    return c && c->currentIndex() >= 0 ? Listenwahl::schluesselAusEintrag(c->currentText()) : 0;
}

// The result points into Vars->Schluessel, so it must not be kept beyond a change of that list.
// Numbers of 0 or below find nothing, which fits the 0 that schluesselNr gives for no key.
const TUmlageschluessel* schluessel(int nr)
{
    if (!Vars)
        return nullptr;
    for (const TUmlageschluessel& s : Vars->Schluessel)
        if (s.Nr == nr && nr > 0)
            return &s;
    return nullptr;
}

// The rows of the named datasets as they are now: the binder does not depend on
// the datasets staying open after the chooser returns.
struct Quellen {
    // The rows sit behind shared pointers so that their addresses stay the same when the list
    // grows; the report receives these addresses as raw pointers.
    std::vector<std::pair<QString, std::shared_ptr<report::ReportRows>>> liste;
    void add(const QString& name, report::ReportRows rows) { liste.emplace_back(name, std::make_shared<report::ReportRows>(std::move(rows))); }
    void add(const Dataset& ds) { add(ds.name(), listenZeilen(ds)); }
};

// The returned function holds q, which keeps the rows alive as long as a copy of the binder
// exists. The report itself gets only raw pointers. nachLaden runs last, when the data sources are
// already set.
report::ReportBinder binder(std::shared_ptr<Quellen> q, std::function<void(report::Report&)> nachLaden = {})
{
    return [q, nachLaden](report::Report& r) {
        for (const auto& [name, rows] : q->liste)
            r.setDataSource(name, rows.get());
        if (nachLaden)
            nachLaden(r);
    };
}

// The datasets are shared between prints, so the old statement is closed and its parameters are
// dropped before the new values go in. All rows are fetched here because the callers copy them
// into Quellen straight afterwards.
void oeffnen(Dataset& ds, const QString& sql, const QVariantMap& parameter)
{
    ds.close();
    ds.setSelectSql(sql);
    ds.clearParams();
    for (auto it = parameter.begin(); it != parameter.end(); ++it)
        ds.setParam(it.key(), it.value());
    ds.open();
    ds.fetchAll();
}

// Closes a dataset however the print ends.
struct Schliessen {
    // Declared before oeffnen in each print, so the dataset is closed even when opening it throws.
    Dataset& ds;
    ~Schliessen() { ds.close(); }
};

// ---- 1/0 ----
void druckEurQm(TListenForm& f)
{
    const int k = schluesselNr(f);
    // Has to come before the query opens, so that the list is read after the advance payments were
    // brought to today's date.
    if (Main_DM)
        Main_DM->UpdateCurrentVZ(f.HouseNr, QDate::currentDate());
    const bool warm = an(f, "cbVZAlle");
    Dataset& ds = f.daten().EURQMQuery;
    Schliessen s{ds};
    oeffnen(ds, Personendruck::eurQmSql(warm, k, nachName(f)), {{QStringLiteral("IONR"), f.HouseNr}});
    if (warm)
        Berichtstexte.BerichtHaus += QStringLiteral(" (Warmmiete)");
    Berichtstexte.BerichtErg1 = geld() + QStringLiteral(" / m² Liste vom ") + heute();
    Berichtstexte.BerichtErg2 = geld() + QStringLiteral(" / m²");
    Berichtstexte.BerichtErg3 = QStringLiteral("Alle Beträge in ") + geld() + u'.';
    auto q = std::make_shared<Quellen>();
    // Copies the rows while the dataset is open; s closes it only when the function ends.
    q->add(ds);
    f.berichtDrucken(QStringLiteral("TDMQMDlg"), binder(q));
}

// ---- 1/1, 2/0 ----
void druckUnterschriften(TListenForm& f, bool bewohner)
{
    Listendaten& d = f.daten();
    // The combo's first entry counts as no key here, so the index must be above 0, whereas
    // schluesselNr alone would also read entry 0.
    const int k = f.schluessel() && f.schluessel()->currentIndex() > 0 ? schluesselNr(f) : 0;
    const bool mitAnteil = !Personendruck::anteilSpalte(k).isEmpty();
    if (mitAnteil) {
        const TUmlageschluessel* s = schluessel(k);
        Berichtstexte.BerichtErg1 = s ? s->Einheit : QString();
    } else {
        Berichtstexte.BerichtErg1 = QStringLiteral(" ");
    }
    // These fields belong to the window's shared Listendaten. All three are written on each run,
    // before the queries open, so nothing remains from the print before: without a share column
    // the SQL becomes empty.
    d.UnterschMitAnteil = mitAnteil;
    d.UnterschBewohner = bewohner;
    d.UnterschAnteilSql = mitAnteil ? Personendruck::unterschriftAnteilSql(bewohner, k) : QString();
    Schliessen s1{d.UnterschIBQuery}, s2{d.ListenIBQuery};
    auto q = std::make_shared<Quellen>();
    // The owners' list needs a second data source with the apartments; the residents' list gets by
    // with UnterschIBQuery alone. The guards above close both datasets in either case.
    if (!bewohner) {
        oeffnen(d.ListenIBQuery, Personendruck::eigentuemerWohnungenSql(k), {{QStringLiteral("IONR"), f.HouseNr}});
        q->add(d.ListenIBQuery);
    }
    oeffnen(d.UnterschIBQuery, Personendruck::unterschriftSql(nachName(f)),
            {{QStringLiteral("IONR"), f.HouseNr}, {QStringLiteral("BBEW"), bewohner ? QStringLiteral("J") : QStringLiteral("N")}});
    q->add(d.UnterschIBQuery);
    Berichtstexte.BerichtTitel = QStringLiteral("Unterschriften-Liste");
    const QDateEdit* datum = suche<QDateEdit>(f, "meDatum");
    // Without the check mark the text is set to empty, which also clears the period an earlier
    // print left in the shared report texts.
    Berichtstexte.BerichtZeitraum = an(f, "cbDatumUschl") && datum ? datum->date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
    f.berichtDrucken(bewohner ? QStringLiteral("TBewUnterschForm") : QStringLiteral("TEigUnterschForm"), binder(q));
}

// ---- master-data lists of page "BELISTE" ----
void druckStammdaten(TListenForm& f)
{
    const QStringList eintraege = f.druckauswahl() ? f.druckauswahl()->rechts() : QStringList();
    if (eintraege.isEmpty()) {
        MsgDlg(QStringLiteral("Die Druckliste ist leer. Ausdruck nicht möglich."), MsgKind::Information);
        return;
    }
    f.PrintKeys = Personendruck::druckSchluessel(eintraege);
    const bool bewohner = f.ListGroup == 1;
    const QComboBox* sort = suche<QComboBox>(f, "SortBECBox");
    const bool mitBewohner = f.ListGroup == 2 && f.ListType == 4 && an(f, "cbMitBewohner");
    // Depends on group, list type, sort entry and mitBewohner. An empty name means there is no
    // layout for this combination, and the print ends before the dataset or the advance payments
    // are touched.
    const QString typ = Personendruck::stammdatenTyp(f.ListGroup, f.ListType, sort ? sort->currentText() : QString(), mitBewohner);
    if (typ.isEmpty())
        return;
    Dataset& ds = f.daten().ListenIBQuery;
    Schliessen s{ds};
    // 01.01.1900 in WohnhaftVon stands for no chosen period.
    const bool zeitraum = f.WohnhaftVon != QDate(1900, 1, 1);
    // Advance payments of the period's start are put back to today's however the print ends.
    struct Vorauszahlungen {
        int onr;
        bool zurueck;
        ~Vorauszahlungen()
        {
            if (zurueck && Main_DM) {
                // An exception leaving a destructor would end the program, so it is caught here.
                try {
                    Main_DM->UpdateCurrentVZ(onr, QDate::currentDate());
                } catch (...) {
                    // The next print or start brings them up to date again.
                }
            }
        }
    } vz{f.HouseNr, false};
    if (Main_DM) {
        // Set before the update, so that an update failing halfway is also followed by the return
        // to today's values. Example: with WohnhaftVon 01.05.2020 the list is read with the
        // payments of that day and the destructor restores today's; with 01.01.1900 today's are
        // used at once and zurueck stays false.
        vz.zurueck = zeitraum;
        Main_DM->UpdateCurrentVZ(f.HouseNr, zeitraum ? f.WohnhaftVon : QDate::currentDate());
    }
    if (mitBewohner) {
        // Klasse is counted from 1, the array from 0: a class of 11 or 12 in Klasse[3] sets
        // nbk[2]. Without Vars all eight stay false.
        std::array<bool, 8> nbk{};
        if (Vars)
            for (int n = 1; n <= 8; ++n)
                nbk[size_t(n - 1)] = Vars->VZMieter.Klasse[size_t(n)] == 11 || Vars->VZMieter.Klasse[size_t(n)] == 12;
        const Personendruck::Abfrage a = Personendruck::belegungMitBewohner(f.HouseNr, nbk);
        oeffnen(ds, a.sql, a.parameter);
    } else {
        // A house number of -1 asks for all houses. A sort combo without a selection has index -1
        // and is raised to 0. Without Vars the query is built for all objects with manager number
        // 0.
        const Personendruck::Abfrage a = Personendruck::stammdatenAbfrage(bewohner, f.AllHouses ? -1 : f.HouseNr,
                                                                        sort ? std::max(0, sort->currentIndex()) : 0,
                                                                        !Vars || Vars->AlleObjekte != 0, Vars ? Vars->AktVerwNr : 0);
        oeffnen(ds, a.sql, a.parameter);
    }
    auto q = std::make_shared<Quellen>();
    q->add(ds);
    // Shifts the names from the 1-based Bezeichnung to a 0-based array: Bezeichnung[1] goes to
    // r[0], Bezeichnung[8] to r[7].
    auto namen = [](const TVorauszArten& a) {
        std::array<QString, 8> r;
        for (int i = 0; i < 8; ++i)
            r[size_t(i)] = a.Bezeichnung[size_t(i + 1)];
        return r;
    };
    const QLabel* name = f.listenName();
    const Berichtsvariablen v = Listendruck::stammliste(f.ListGroup, f.ListType, name ? name->text() : QString(), f.AllHouses, f.HouseName,
                                                        Vars ? namen(Vars->VZMieter) : std::array<QString, 8>{},
                                                        Vars ? namen(Vars->VZEigentuemer) : std::array<QString, 8>{}, geld());
    // A copy for the band rule below, which thereby does not depend on later changes to the form's
    // PrintKeys.
    const QStringList auswahl = f.PrintKeys;
    // The texts are applied to the layout in both cases. The list with residents sets no band
    // rule, so the selection on the page does not filter its rows.
    const report::ReportBinder b = binder(q, [v, auswahl, mitBewohner](report::Report& r) {
        v.anwenden(r.layout());
        if (mitBewohner)
            return;
        // Only the rows chosen on the page print.
        for (const char* band : {"BAND2", "BAND7"})
            r.onBeforePrint(QString::fromLatin1(band), [auswahl](report::BandPrint& p) {
                // Decided anew before each print of the band, from the house and person number of
                // the report's current row. The query may therefore return more rows than were
                // chosen.
                p.print = Listendruck::gewaehlt(auswahl, p.report.value(QStringLiteral("ONR")), p.report.value(QStringLiteral("KNR")));
            });
    });
    // b and vz both live until this call has returned, so the advance payments are not put back
    // while it is running.
    f.berichtAusfuehren(typ, &b);
}

// ---- 1/6, 2/5 ----
void druckPxT(TListenForm& f)
{
    const QComboBox* zeitraum = f.pxtZeitraum();
    const QComboBox* schl = f.pxtSchluessel();
    // A missing combo, no selection and the first entry all lead to the BK period; any later entry
    // takes the HK period.
    const bool bk = !zeitraum || zeitraum->currentIndex() <= 0;
    const QDate von = bk ? f.BKVon : f.HKVon;
    const QDate bis = bk ? f.BKBis : f.HKBis;
    const int k = schl ? Listenwahl::schluesselAusEintrag(schl->currentText()) : 0;
    // One number per run, written to LSTNR of every row; 0 when there is no Main_DM.
    const int lauf = Main_DM ? Main_DM->GenID(QStringLiteral("DOMV_GEN"), 1) : 0;
    // Reads only: nothing of the shared transaction is written or thrown away.
    const std::vector<Personendruck::PxTZeile> zeilen = Personendruck::personenTage(f.database(), f.HouseNr, f.ListGroup == 1, k, von, bis);
    // The order must match the values in rows.append below, since they are assigned by position.
    // The same list also defines the fields of PTIBDataSet.
    static const QStringList felder{QStringLiteral("LSTNR"), QStringLiteral("ONR"), QStringLiteral("ENR"), QStringLiteral("KNR"),
                                    QStringLiteral("NAME"),  QStringLiteral("VON"), QStringLiteral("BIS"), QStringLiteral("PERS"),
                                    QStringLiteral("TAGE")};
    report::ReportRows rows(felder);
    for (const Personendruck::PxTZeile& z : zeilen)
        rows.append({lauf, f.HouseNr, z.enr, z.knr, z.name.left(88), z.von, z.bis, z.personen, double(z.tage)});
    // Fills the shared PTIBDataSet with the same rows. The report does not read from it but from
    // rows, so the print also works without DM_2. The fields are defined while the dataset is
    // closed, and the cursor ends on the first row.
    if (DM_2) {
        Dataset& pt = DM_2->PTIBDataSet;
        pt.close();
        pt.defineFields(felder);
        pt.open();
        for (int r = 0; r < rows.rowCount(); ++r) {
            pt.append();
            for (const QString& feld : felder)
                pt.setValue(feld, rows.value(r, feld));
            pt.post();
        }
        pt.first();
    }
    Berichtstexte.BerichtZeitraum = zeitraum ? zeitraum->currentText() : QString();
    Berichtstexte.BerichtErg1 = QStringLiteral("Schlüssel ") + (schl ? schl->currentText() : QString());
    auto q = std::make_shared<Quellen>();
    // Moves the rows away, so the loop that fills PTIBDataSet has to be finished by now.
    q->add(QStringLiteral("PTIBDataSet"), std::move(rows));
    f.berichtDrucken(QStringLiteral("TPMALTDlg"), binder(q));
}

// ---- 1/9, 2/7, 1/11 ----
void druckEinAuszug(TListenForm& f)
{
    const QCheckBox* alle = f.steuerung().alleObjekte;
    if (alle && alle->isChecked())
        Berichtstexte.BerichtHaus = QStringLiteral("Alle Objekte");
    const bool eig = f.ListGroup == 2;
    Berichtstexte.BerichtErg1 = eig ? QStringLiteral("Kauf am") : QStringLiteral("Einzug am");
    Berichtstexte.BerichtErg2 = eig ? QStringLiteral("Verkauf am") : QStringLiteral("Auszug am");
    auto q = std::make_shared<Quellen>();
    // The dataset is neither opened nor closed here: the print takes the rows it holds at this
    // moment and leaves it as it was. The same goes for the birthday and graduated rent lists.
    q->add(f.daten().BEAusEinzugQuery);
    // Three list types share this routine; only 1/11 has its own layout, while 1/9 and 2/7 differ
    // just in the date captions.
    f.berichtDrucken(f.ListGroup == 1 && f.ListType == 11 ? QStringLiteral("TBGekWohnung") : QStringLiteral("TBEAusEinzugDlg"), binder(q));
}

// ---- 1/10, 2/8 ----
void druckFestbetraege(TListenForm& f, bool bewohner)
{
    Listendaten& d = f.daten();
    const int k = schluesselNr(f);
    const TUmlageschluessel* s = schluessel(k);
    // A key with Art 1 sets this whatever the check box says. For other keys, or when none is
    // found, cbAltPers decides alone.
    const bool nurAktuelle = (s && s->Art == 1) || an(f, "cbAltPers");
    report::ReportRows haus;
    {
        // The query lives only in this block; its rows are kept in haus, which supplies the period
        // first and later serves as a data source.
        Query h(f.database(), QStringLiteral("select ONR, BKVON, BKBIS from OBJEKTE where ONR = :IONR"));
        h.bind(QStringLiteral("IONR"), f.HouseNr);
        h.exec();
        haus = report::ReportRows::fromQuery(h);
    }
    // Both dates become null when the house is not found, so no period of an earlier print remains
    // in the shared fields. They are set before FestAntQuery opens.
    d.FestAntVon = haus.rowCount() ? haus.value(0, QStringLiteral("BKVON")).toDate() : QDate();
    d.FestAntBis = haus.rowCount() ? haus.value(0, QStringLiteral("BKBIS")).toDate() : QDate();
    Schliessen c{d.FestAntQuery};
    const Personendruck::Abfrage a = Personendruck::festbetragAbfrage(bewohner, f.HouseNr, k, nurAktuelle);
    oeffnen(d.FestAntQuery, a.sql, a.parameter);
    Berichtstexte.BerichtErg1 = f.schluessel() ? f.schluessel()->currentText() : QString();
    Berichtstexte.BerichtZeitraum = QStringLiteral("Zeitraum: Gesamter Zeitraum");
    auto q = std::make_shared<Quellen>();
    q->add(d.FestAntQuery);
    // The layout knows the house row by the name TempIBQuery. haus is moved here and must not be
    // read afterwards.
    q->add(QStringLiteral("TempIBQuery"), std::move(haus));
    f.berichtDrucken(QStringLiteral("TFestAntDlg"), binder(q));
}

// ---- 1/12, 2/9 ----
void druckGeburtstage(TListenForm& f)
{
    const bool bew = f.ListGroup == 1;
    Berichtstexte.BerichtTitel = bew ? QStringLiteral("Geburtstagsliste der Bewohner") : QStringLiteral("Geburtstagsliste der Eigentümer");
    auto q = std::make_shared<Quellen>();
    q->add(f.daten().IBQueryGeburtstagsListe);
    f.berichtDrucken(bew ? QStringLiteral("TGeburtstagBew") : QStringLiteral("TGeburtstagEig"), binder(q));
}

// ---- 1/8 ----
void druckStaffelmieten(TListenForm& f)
{
    auto q = std::make_shared<Quellen>();
    q->add(f.daten().StaffMietIBQuery);
    f.berichtDrucken(QStringLiteral("TStaffMietErhListDlg"), binder(q));
}

}

// Has to run before PrintList can find these prints. Running it again does no harm, as an entry
// with the same key is replaced.
void personendruckeEinrichten()
{
    Listenlader& l = Listenlader::instance();
    l.addDruck(1, 0, druckEurQm);
    // The lambdas fix the choice between residents and owners at registration; routines registered
    // directly read group and type from the form when they run.
    l.addDruck(1, 1, [](TListenForm& f) { druckUnterschriften(f, true); });
    l.addDruck(2, 0, [](TListenForm& f) { druckUnterschriften(f, false); });
    // Types 1/6 and 2/5 are left out of these two loops because they belong to druckPxT.
    // druckStammdaten picks the layout by the form's ListGroup and ListType, so a type added here
    // also needs a name from stammdatenTyp, or nothing prints.
    for (int t : {2, 3, 4, 5, 7})
        l.addDruck(1, t, druckStammdaten);
    for (int t : {1, 2, 3, 4, 6})
        l.addDruck(2, t, druckStammdaten);
    l.addDruck(1, 6, druckPxT);
    l.addDruck(2, 5, druckPxT);
    l.addDruck(1, 8, druckStaffelmieten);
    l.addDruck(1, 9, druckEinAuszug);
    l.addDruck(2, 7, druckEinAuszug);
    l.addDruck(1, 11, druckEinAuszug);
    l.addDruck(1, 10, [](TListenForm& f) { druckFestbetraege(f, true); });
    l.addDruck(2, 8, [](TListenForm& f) { druckFestbetraege(f, false); });
    l.addDruck(1, 12, druckGeburtstage);
    l.addDruck(2, 9, druckGeburtstage);
}

}
