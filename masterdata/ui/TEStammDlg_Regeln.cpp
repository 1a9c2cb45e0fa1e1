// The rules of the unit dialog that tie its marks together: graduated steps,
// index rent, VAT breakdown, letting status, owner-occupier, waiting tenant and
// the further owners of a holding.
#include "core/DisplayFormat.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/WindowRegistry.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Bewohnerstatus.h"
#include "masterdata/VereinbarteZahlungen.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"
#include "masterdata/ui/TStaffelFrameDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <string_view>

namespace domv {

namespace {
// A NULL column becomes an invalid QDate, so the callers pass on "no date" rather than a made-up
// day.
QDate datumAus(const QVariant& v)
{
    return v.isNull() ? QDate() : v.toDate();
}
}

// ---- Graduated steps -------------------------------------------------------------------

void TEStammDlg::StaffelBtnClick(bool bewohner, int k)
{
    // One steps frame serves both sides. The flag picks the tenant's or the owner's set of rows,
    // and k is the payment row (1 to 8) whose steps are to be edited.
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    (bewohner ? m_bewZahlStack : m_eigZahlStack)->setCurrentIndex(1);
    // Adding the frame to this layout takes it out of the one it was last in, because a widget has
    // only one parent. That is how the tenant page and the owner page can share it.
    z.staffelLayout->addWidget(m_staffel);
    m_staffel->show();
    const TVorauszArten& arten = bewohner ? Vars->VZMieter : Vars->VZEigentuemer;
    m_staffel->setVZArt(arten.Bezeichnung[size_t(k)]);
    if (bewohner) {
        // Only row 1 of the tenant can carry the index hint, and only while index rent is ticked.
        // The two hint labels exclude each other, so exactly one of them is switched on here.
        const bool index = k == 1 && m_indexMiete->isChecked();
        findChild<QLabel*>(QStringLiteral("cxLabelIndexHinweis"))->setVisible(index);
        findChild<QLabel*>(QStringLiteral("cxLabelStaffelHinweise"))->setVisible(!index);
    }
    // The row is remembered because StaffelZurueckClick gets no row number; it reads this field to
    // know which amount to lock.
    z.position = k;
    m_staffel->Init(Vars->AktONR, bewohner ? BewKonto : EigKonto, k);
}

// Brings the amounts valid today back from the steps into the eight payment rows of one side. It
// has to run after the steps are saved, otherwise the rows would show the state before the edit.
void TEStammDlg::betraegeAusStaffeln(bool bewohner)
{
    Dataset& ds = bewohner ? m_bewohner : m_eigentuemer;
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    TMain_DM::VZArray betraege{};
    TMain_DM::VZDatumArray daten{};
    m_dm.GetVZAmounts(Vars->AktONR, bewohner ? BewKonto : EigKonto, betraege, daten, QDate::currentDate());
    // The arrays are used from index 1, so that i is at once the row, the array slot and the
    // number in the column name: i = 3 goes from betraege[3] to column Z3 and edit 3.
    for (int i = 1; i <= 8; ++i) {
        // The data set takes a value only while it is being edited. Outside of that the amounts
        // are just shown, and the row is not put into edit mode for them.
        if (ds.isEditing())
            ds.setValue(QStringLiteral("Z%1").arg(i), betraege[size_t(i)]);
        // The text is formatted with the display format of the edit itself and then parsed again,
        // so that the edit works from the new text and not from the amount it held before.
        z.betrag[i]->setText(formatFloat(z.betrag[i]->DisplayFormat(), betraege[size_t(i)]));
        z.betrag[i]->ParseText();
    }
}

// Ends the editing of steps in a fixed order: save, switch the page back, fetch the amounts, lock
// the edited row, close the frame, and only then work out the totals that depend on the amounts.
void TEStammDlg::StaffelZurueckClick(bool bewohner)
{
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    Dataset& ds = bewohner ? m_bewohner : m_eigentuemer;
    // The start of payments is worked out from the mode, the date now in the dialog and the date
    // stored in the row; the stored one is VBEGINN for a tenant and EZBEGINN for an owner.
    const QDate start = VereinbarteZahlungen::zahlungsbeginn(
        NeueEinheitModus, z.beginn->datum(), datumAus(ds.value(bewohner ? QStringLiteral("VBEGINN") : QStringLiteral("EZBEGINN"))));
    // When the frame refuses to save, everything stays as it is: the steps page remains in front
    // and no amount is touched, so the user can correct the entry.
    if (!m_staffel->SaveStaffel(start))
        return;
    (bewohner ? m_bewZahlStack : m_eigZahlStack)->setCurrentIndex(0);
    betraegeAusStaffeln(bewohner);
    const int k = z.position;
    // Asks the table itself whether steps exist for this account and row, after the save, so steps
    // just added or just removed are counted correctly.
    const bool schritteDa = m_db.scalar(QStringLiteral("select count(*) from staffelvz where ONR=:ONR and KNR=:KNR and ZPOS=:ZPOS"),
                                        {{QStringLiteral("ONR"), Vars->AktONR},
                                         {QStringLiteral("KNR"), bewohner ? BewKonto : EigKonto},
                                         {QStringLiteral("ZPOS"), k}})
                                .toInt()
        > 0;
    // For an existing unit the edited row is locked in any case. For a new unit it is locked only
    // if steps were really stored; opening the steps and going back without any leaves the amount
    // open for typing.
    if (k >= 1 && k <= 8 && (!NeueEinheitModus || schritteDa)) {
        z.betrag[k]->setReadOnly(true);
        // The field takes the window's background colour so that it looks locked as well as being
        // read-only.
        QPalette p = z.betrag[k]->palette();
        p.setColor(QPalette::Base, palette().color(QPalette::Window));
        z.betrag[k]->setPalette(p);
        z.staffel[k]->setFocus();
    }
    m_staffel->Schliessen();
    ZahlungSummeAnzeigen(bewohner);
    // The VAT breakdown is built from the tenant's amounts only, so it is refreshed on that side
    // alone and after the amounts have been replaced.
    if (bewohner)
        UstAufteilung();
    else
        m_eigZ.staffel[1]->setFocus();
}

// Leaves the steps without saving: the amounts, their locks and the remembered row stay as they
// were before.
void TEStammDlg::StaffelAbbruchClick(bool bewohner)
{
    m_staffel->Schliessen();
    (bewohner ? m_bewZahlStack : m_eigZahlStack)->setCurrentIndex(0);
}

void TEStammDlg::IndexmieteDetails()
{
    // The index clause of the tenant row goes to the dialog and, when it closes
    // with OK, back into the row; saving it stays with this dialog.
    static const char* const spalten[] = {"IM_INDEX", "IM_PROZ_SCHWELLE", "IM_PROZMETHODE", "IM_BASISJAHR", "IM_DIFF",
                                          "IM_ERREICHEN", "IM_MONAT", "IM_JAHR", "IM_ERHPROZ"};
    // The map works in both directions. It hands the start values to the dialog, and after OK the
    // entered values are read from the same map.
    QVariantMap f{{QStringLiteral("ONR"), Vars->AktONR}, {QStringLiteral("KNR"), BewKonto}};
    // Without an open current row the dialog can still be shown, but there is nothing to fill it
    // from and nothing to write back to. This is why the flag is tested a second time after the
    // dialog.
    const bool offen = m_bewohner.isOpen() && m_bewohner.currentRow() >= 0;
    if (offen) {
        // Columns the data set does not have are left out rather than asked for. The same test
        // guards the way back.
        for (const char* s : spalten)
            if (m_bewohner.hasField(QLatin1String(s)))
                f.insert(QLatin1String(s), m_bewohner.value(QLatin1String(s)));
        f.insert(QStringLiteral("VBEGINN"), datumAus(m_bewohner.value(QStringLiteral("VBEGINN"))));
    }
    if (!WindowRegistry::instance().open(QStringLiteral("TIndexMietDatenDlg"), f, QStringLiteral("Daten zum Indexmietvertrag")) || !offen)
        return;
    // The row must be in edit mode before the values are set. A row already being edited keeps its
    // pending changes.
    if (!m_bewohner.isEditing())
        m_bewohner.edit();
    // IM_ERHPROZ is passed to the dialog but not taken back, so the value in the row stays as it
    // was. The comparison uses string_view because comparing two char pointers would compare
    // addresses, not text.
    for (const char* s : spalten)
        if (s != std::string_view("IM_ERHPROZ") && f.contains(QLatin1String(s)) && m_bewohner.hasField(QLatin1String(s)))
            m_bewohner.setValue(QLatin1String(s), f.value(QLatin1String(s)));
}

// ---- VAT breakdown -------------------------------------------------------------------

void TEStammDlg::UstAufteilung()
{
    // The breakdown is shown for commercial lettings only. For others the panel is hidden and the
    // method ends before any factor is read from the database.
    m_ustPanel->setVisible(m_gewerblich->isChecked());
    if (!m_gewerblich->isChecked())
        return;
    // Slot 0 is not used. A payment kind that is not in use gets class 0, even if a class is still
    // entered for it.
    std::array<int, 9> klasse{};
    for (size_t i = 1; i <= 8; ++i)
        klasse[i] = Vars->VZMieter.Belegt[i] ? Vars->VZMieter.Klasse[i] : 0;
    // The three factors are read only for Austria, with the numbers 10, 11 and 12; for any other
    // country they go into the calculation as 0.
    const bool oesterreich = Land == 2;
    std::array<double, 3> faktoren{};
    if (oesterreich)
        for (int g = 0; g < 3; ++g)
            faktoren[size_t(g)] = VereinbarteZahlungen::faktorAT(m_db, Vars->AktONR, 10 + g);
    // The combo box counts from 0 but the rates from 1: the first entry, index 0, takes
    // MwStSatz[1]. With no entry chosen the index is -1, the slot becomes 0 and the rate is 0.
    const int slot = m_mwst->currentIndex() + 1;
    const double satz = slot >= 1 && slot <= 8 ? Vars->MwStSatz[size_t(slot)] : 0.0;
    const auto u = VereinbarteZahlungen::ustAufteilung(Betraege(true), klasse, oesterreich, satz, faktoren);
    // The order of the pointers is the order of the lines in the panel: rent, operating costs,
    // heating costs, total. Each line fills net, VAT and gross from left to right.
    const VereinbarteZahlungen::UstZeile* zeilen[4] = {&u.miete, &u.betriebskosten, &u.heizkosten, &u.gesamt};
    for (int r = 0; r < 4; ++r) {
        m_ust[r][0]->setText(TMain_DM::FormatMoney(zeilen[r]->netto));
        m_ust[r][1]->setText(TMain_DM::FormatMoney(zeilen[r]->mwst));
        m_ust[r][2]->setText(TMain_DM::FormatMoney(zeilen[r]->brutto));
    }
}

// ---- Letting status ------------------------------------------------------------------

void TEStammDlg::statusSetzen(int status)
{
    // setCurrentIndex reports the change at once, while it is still running. The flag makes
    // StatusCBoxChange ignore it, so setting the status from code asks no questions and resets no
    // names.
    m_statusAus = true;
    m_status->setCurrentIndex(status);
    m_statusAus = false;
}

// Reacts to a status chosen by the user. When it runs the box already shows the new entry, so each
// refusal has to put the old one back through statusSetzen.
void TEStammDlg::StatusCBoxChange(int index)
{
    if (m_statusAus || m_laden)
        return;
    const QString name = m_name->text().trimmed();
    // The current tenant leaves through a change of tenant; the warning says so first.
    if (BewKonto % 100 == 0 && !BeteiligterGewechselt && m_bereit) {
        const QString text = Bewohnerstatus::warnung(name, m_vname->text().trimmed(), datumAus(m_bewohner.value(QStringLiteral("VBEGINN"))),
                                                     datumAus(m_bewohner.value(QStringLiteral("VENDE"))));
        if (MsgDlg(text, MsgKind::Warning, MsgButton::Yes | MsgButton::No) != mrYes) {
            // The status before the change is not stored. It is taken to be the other one of
            // vacant and let, so a third status would need its own memory here.
            statusSetzen(index == Bewohnerstatus::Leerstand ? Bewohnerstatus::Vermietet : Bewohnerstatus::Leerstand);
            return;
        }
    }
    // Turns the tenant into a vacancy: the name becomes the fixed vacancy name and the other name
    // parts of both persons are emptied. Address, telephone and bank columns are not touched.
    auto zuruecksetzen = [this] {
        feldSetzen(m_bewohner, QStringLiteral("BNAME"), Bewohnerstatus::kLeerstand);
        for (const char* spalte : {"BVNAME", "BZUSATZ", "BNAME2", "BVNAME2", "BZUSATZ2", "BANREDE", "BTITEL", "BANREDE2", "BTITEL2"})
            feldSetzen(m_bewohner, QString::fromLatin1(spalte), QString());
        kopfAnzeigen();
    };
    if (index == Bewohnerstatus::Leerstand) {
        // A name worth asking about is overwritten only after a Yes; a No returns the status to
        // let, so that status and name keep matching. An empty name has nothing to lose and is
        // replaced without a question.
        if (Bewohnerstatus::resetFragen(name)) {
            if (MsgDlg(Bewohnerstatus::kFrageReset, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)
                zuruecksetzen();
            else
                statusSetzen(Bewohnerstatus::Vermietet);
        } else if (name.isEmpty()) {
            zuruecksetzen();
        }
    } else if (Bewohnerstatus::istLeerstandName(name)) {
        m_name->clear();
        kopfAnzeigen();
    }
}

// ---- Owner-occupier ------------------------------------------------------------------

void TEStammDlg::EigennutzerCBoxClick()
{
    // Nothing happens outside of mode 2 or before m_leerlauf is set, so a change of the mark at
    // those times opens no message.
    if (Modus != 2 || !m_leerlauf)
        return;
    // Removing the mark only unlocks the name fields and hides the panel. The data copied from the
    // owner stays in the tenant row.
    if (!m_eigennutzer->isChecked()) {
        MsgDlg(Bewohnerstatus::kMsgNichtMehrEigennutzer, MsgKind::Information);
        sperreNamen(false);
        m_eigennutzerPanel->hide();
        return;
    }
    // The box is already ticked when the question appears, so a No has to take the tick out again.
    if (MsgDlg(Bewohnerstatus::kFrageEigennutzer, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes) {
        m_eigennutzer->setChecked(false);
        return;
    }
    EigennutzerUebernehmen();
    sperreNamen(true);
    m_eigennutzerPanel->show();
}

// Copies the person of the first owner into the tenant row. It is also called after a new owner is
// chosen, so that an owner-occupier follows the holding.
void TEStammDlg::EigennutzerUebernehmen()
{
    const QVariant eignr = m_eigentuemer.value(QStringLiteral("EIGNR"));
    // Both NULL and -1 in EIGNR mean that no owner is set. The address set is tested too, because
    // a number alone supplies no values to copy.
    if (eignr.isNull() || eignr.toInt() == -1 || m_eigadr.isEmpty()) {
        MsgDlg(Bewohnerstatus::kMsgKeinEigentuemer, MsgKind::Information);
        return;
    }
    // Pairs of owner column and tenant column. The names do not follow one pattern (ETEL1 goes to
    // BTEL, INTERNET to BINTERNET), so they are spelled out. Street and town are included here,
    // bank details are not; the list in EigentuemerImportieren has it the other way round.
    static const std::pair<const char*, const char*> kopie[] = {
        {"EANREDE", "BANREDE"},   {"ETITEL", "BTITEL"},     {"EVNAME", "BVNAME"},       {"ENAME", "BNAME"},
        {"EZUSATZ", "BZUSATZ"},   {"EBRIEFAN", "BBRIEFAN"}, {"ESTR", "BSTR"},           {"ETEL1", "BTEL"},
        {"ETEL2", "BTEL2"},       {"EHANDY", "BHANDY"},     {"EFAX", "BFAX"},           {"EEMAIL", "BEMAIL"},
        {"FAX_JA", "FAX_JA"},     {"EMAIL_JA", "EMAIL_JA"}, {"EANREDE2", "BANREDE2"},   {"ETITEL2", "BTITEL2"},
        {"EVNAME2", "BVNAME2"},   {"ENAME2", "BNAME2"},     {"EZUSATZ2", "BZUSATZ2"},   {"EBRIEFAN2", "BBRIEFAN2"},
        {"EPLZORT", "BPLZORT"},   {"INTERNET", "BINTERNET"},
    };
    for (const auto& [von, nach] : kopie)
        feldSetzen(m_bewohner, QString::fromLatin1(nach), m_eigadr.value(QString::fromLatin1(von)));
    kopfAnzeigen();
}

// ---- Owner choice --------------------------------------------------------------------

void TEStammDlg::EListBtnClick()
{
    if (!m_eigentuemer.isOpen() || m_eigentuemer.isEmpty())
        return;
    // A holding without an owner is treated as -1. The same value goes to the list as its
    // preselection and is compared with the choice afterwards.
    const QVariant altWert = m_eigentuemer.value(QStringLiteral("EIGNR"));
    const int alt = altWert.isNull() ? -1 : altWert.toInt();
    // While a new unit is made, an owner person written in the list goes with a cancelled unit.
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), alt},
                  {QStringLiteral("ONR"), Vars->AktONR},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("LoeschenSichtbar"), !NeueEinheitModus},
                  {QStringLiteral("OhneCommit"), NeueEinheitModus}};
    if (WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Auswählen"))) {
        const int neu = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
        // The owners 2 to 5 of the holding are searched for the chosen person, since nobody may be
        // first owner and further owner of the same holding at once.
        bool weiterer = false;
        for (int i = 2; i <= 5; ++i) {
            const QVariant w = m_eigentuemer.value(QStringLiteral("EIGNR%1").arg(i));
            weiterer = weiterer || (!w.isNull() && w.toInt() == neu);
        }
        if (neu > 0 && weiterer) {
            // Choosing the same person again needs no question; a different one replaces the owner
            // only after a Yes. With -1 or 0 as the answer of the list neither branch is taken.
            MsgDlg(kMsgEigentuemerWeiterer, MsgKind::Information);
        } else if (neu > 0
                   && (neu == alt || MsgDlg(kFrageNeuerEigentuemer, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) == mrYes)) {
            // The account is named after the person even when the same one is chosen again.
            const QVariant name = m_db.scalar(QStringLiteral("select ENAME from EIGADR where EIGNR=:E"), {{QStringLiteral("E"), neu}});
            const QVariant vorname = m_db.scalar(QStringLiteral("select EVNAME from EIGADR where EIGNR=:E"), {{QStringLiteral("E"), neu}});
            // The account name is written to the table straight away, while the owner number below
            // is only set in the data set and waits for the dialog to be saved.
            m_db.execute(QStringLiteral("update konten set KBEZ=:KBEZ where ONR=:ONR and KNR=:KNR"),
                         {{QStringLiteral("KBEZ"), EinheitPruefung::kontoName(name.toString().trimmed(), vorname.toString().trimmed(),
                                                                              m_ebez->text().trimmed())},
                          {QStringLiteral("ONR"), Vars->AktONR},
                          {QStringLiteral("KNR"), EigKonto}});
            if (!m_eigentuemer.isEditing())
                m_eigentuemer.edit();
            m_eigentuemer.setValue(QStringLiteral("EIGNR"), neu);
            // The special-property contract follows the holding to its new owner.
            if (!m_sev->isHidden() && Modus == 2 && neu != alt)
                m_db.execute(QStringLiteral("update SEVERTRAG set EIGNR=:NEU where EIGNR=:ALT and ONR=:ONR and SEVKNR=:SEVKNR"),
                             {{QStringLiteral("NEU"), neu},
                              {QStringLiteral("ALT"), alt},
                              {QStringLiteral("ONR"), Vars->AktONR},
                              {QStringLiteral("SEVKNR"), EigKonto + 100000}});
        }
    }
    // Runs after a cancelled choice as well, so the owner shown is read again in every case where
    // the list was open.
    eigentuemerPersonAnzeigen();
    // An owner-occupier is a copy of the owner, so the tenant's data has to be copied again once
    // the owner may have changed.
    if (m_eigennutzer->isChecked())
        EigennutzerUebernehmen();
}

// ---- Waiting tenant ------------------------------------------------------------------

void TEStammDlg::BewWarteAuswSButtonClick()
{
    // A waiting tenant chosen earlier is preselected in the contact list; without one the list
    // gets -1.
    QVariantMap f{{QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("KNR"), m_warteNr.toInt() >= 1 ? m_warteNr : QVariant(-1)}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Adresse aus Kontaktliste auswählen")))
        return;
    const QVariant knr = f.value(QStringLiteral("KNR"));
    if (!knr.isValid() || knr.toInt() < 1)
        return;
    Query q(m_db, QStringLiteral("select * from lieferan where KNR=:INR"));
    q.bind(QStringLiteral("INR"), knr);
    q.exec();
    // The earlier choice is kept if the contact cannot be read. Number, label and tick are changed
    // together only once the record is there.
    if (!q.next())
        return;
    auto s = [&q](const char* spalte) { return q.value(QString::fromLatin1(spalte)).toString().trimmed(); };
    m_warteNr = knr;
    // The label reads first name and name, street, then postcode and town, separated by commas. It
    // is display text only; the number in m_warteNr identifies the contact.
    m_warteLabel->setText(s("VORNAME") + u' ' + s("NAME") + QStringLiteral(", ") + s("STRASSE") + QStringLiteral(", ") + s("PLZ") + u' ' + s("ORT"));
    m_warte->setChecked(true);
}

// ---- Further owners ------------------------------------------------------------------

void TEStammDlg::weitereEigentuemer(bool zeigen)
{
    if (!m_eigentuemer.isOpen())
        return;
    // Switches to the page of further owners with true and takes its result back into the holding
    // with false. The two calls belong together, since the second one reads the list the first one
    // opened.
    if (zeigen) {
        const QVariant erster = m_eigentuemer.value(QStringLiteral("EIGNR"));
        // Further owners make sense only behind a first one, so the page is not opened as long as
        // EIGNR is NULL or -1.
        if (erster.isNull() || erster.toInt() == -1) {
            MsgDlg(kMsgErsterEigentuemerZuerst, MsgKind::Information);
            return;
        }
        m_weitere->close();
        // The numbering is shifted by one: nr1 takes EIGNR2 and nr4 takes EIGNR5. The list is
        // closed before and opened after, so that the query runs with the new parameters.
        for (int i = 1; i <= 4; ++i)
            m_weitere->setParam(QStringLiteral("nr%1").arg(i), m_eigentuemer.value(QStringLiteral("EIGNR%1").arg(i + 1)));
        m_weitere->open();
        Fensterteile::spaltenSetzen(m_weitereGrid, *m_weitere,
                                    {{QStringLiteral("ENAME"), QStringLiteral("Name")},
                                     {QStringLiteral("EVNAME"), QStringLiteral("Vorname")},
                                     {QStringLiteral("ESTR"), QStringLiteral("Straße")},
                                     {QStringLiteral("EPLZORT"), QStringLiteral("PLZ Ort")},
                                     {QStringLiteral("ETEL1"), QStringLiteral("Tel.")},
                                     {QStringLiteral("ETEL2"), QStringLiteral("Tel. 2")},
                                     {QStringLiteral("EFAX"), QStringLiteral("Fax")},
                                     {QStringLiteral("EEMAIL"), QStringLiteral("E-Mail")},
                                     {QStringLiteral("EHANDY"), QStringLiteral("Mobil")}});
        m_eigAdrNotebook->setCurrentIndex(1);
        m_eigennutzer->hide();
        m_verkauf->hide();
        return;
    }
    if (!m_eigentuemer.isEditing())
        m_eigentuemer.edit();
    // All four columns are emptied first. Without this an owner removed from the list would remain
    // in a column that the shorter list no longer reaches.
    for (int i = 2; i <= 5; ++i)
        m_eigentuemer.setValue(QStringLiteral("EIGNR%1").arg(i), QVariant());
    // The result comes from the rows of the list, so gaps close up: with two rows left, EIGNR2 and
    // EIGNR3 are filled and EIGNR4 and EIGNR5 stay NULL. A list that is not open counts as empty,
    // which leaves all four NULL.
    const int n = m_weitere->isOpen() ? std::min(4, m_weitere->recordCount()) : 0;
    for (int r = 0; r < n; ++r)
        m_eigentuemer.setValue(QStringLiteral("EIGNR%1").arg(r + 2), m_weitere->value(r, QStringLiteral("EIGNR")));
    m_weitereBtn->setText(QStringLiteral("Weitere Eigentümer (%1)").arg(n));
    // Closing has to come after the loop above, as that still reads the rows.
    m_weitere->close();
    m_eigAdrNotebook->setCurrentIndex(0);
    m_eigennutzer->show();
    // The sale button comes back only for an existing unit; a new one has nothing to sell yet.
    m_verkauf->setVisible(!NeueEinheitModus);
    eigentuemerPersonAnzeigen();
}

// The further owners are held in the four parameters of their list until the
// page is left; nothing is written (or committed) before the holding is saved.
int TEStammDlg::weitereAnzahl() const
{
    // Counts the parameters that are set and not the rows shown, so the number is right even while
    // the list is closed.
    int n = 0;
    for (int i = 1; i <= 4; ++i)
        n += m_weitere->param(QStringLiteral("nr%1").arg(i)).isNull() ? 0 : 1;
    return n;
}

// Changed parameters take effect only when the query runs again, hence the closing and opening. It
// is also used after a person was edited, to show the new data.
void TEStammDlg::weitereNeuLesen()
{
    m_weitere->close();
    m_weitere->open();
}

void TEStammDlg::WeiterenEigentuemerHinzufuegen()
{
    // The limit is tested before the list opens. It also guarantees that the search further down
    // finds a free parameter.
    if (weitereAnzahl() >= 4) {
        MsgDlg(kMsgMaxWeitereEigentuemer, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), -1},
                  {QStringLiteral("ONR"), Vars->AktONR},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("LoeschenSichtbar"), !NeueEinheitModus},
                  {QStringLiteral("OhneCommit"), NeueEinheitModus}};
    if (!WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Hinzufügen")))
        return;
    const int neu = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
    if (neu <= 0)
        return;
    // The first owner is compared separately because that number is in the holding and not among
    // the four parameters.
    if (m_eigentuemer.value(QStringLiteral("EIGNR")).toInt() == neu) {
        MsgDlg(kMsgBereitsErsterEigentuemer, MsgKind::Information);
        return;
    }
    QString frei;
    // The loop does not stop at the first free place, since a duplicate may stand behind it. With
    // nr1 = 7, nr2 free and nr3 = 9, nr2 is noted as free, but choosing 9 is still refused at nr3.
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("nr%1").arg(i);
        const QVariant w = m_weitere->param(name);
        if (!w.isNull() && w.toInt() == neu) {
            MsgDlg(kMsgAdresseBereitsHinzugefuegt, MsgKind::Information);
            return;
        }
        if (w.isNull() && frei.isEmpty())
            frei = name;
    }
    m_weitere->setParam(frei, neu);
    weitereNeuLesen();
}

void TEStammDlg::WeiterenEigentuemerBearbeiten()
{
    // Without a selected row the first one is meant. In an empty list row 0 is not below the count
    // of 0, so the test that follows catches that case as well.
    const int row = m_weitereGrid->currentIndex().isValid() ? m_weitereGrid->currentIndex().row() : 0;
    if (!m_weitere->isOpen() || row >= m_weitere->recordCount()) {
        Fensterteile::listeLeer();
        return;
    }
    QVariantMap f{{QStringLiteral("EIGNR"), m_weitere->value(row, QStringLiteral("EIGNR"))}, {QStringLiteral("OhneCommit"), NeueEinheitModus}};
    if (WindowRegistry::instance().open(QStringLiteral("TEigEditDlg"), f, QStringLiteral("Bearbeiten")))
        weitereNeuLesen();
}

void TEStammDlg::WeiterenEigentuemerEntfernen()
{
    const int row = m_weitereGrid->currentIndex().isValid() ? m_weitereGrid->currentIndex().row() : 0;
    if (!m_weitere->isOpen() || m_weitere->recordCount() == 0 || row >= m_weitere->recordCount()) {
        Fensterteile::listeLeer();
        return;
    }
    const int eignr = m_weitere->value(row, QStringLiteral("EIGNR")).toInt();
    // The person is looked up by number among the parameters, because the row in the grid need not
    // match the number of the parameter. The gap left behind is used by the next addition.
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("nr%1").arg(i);
        const QVariant w = m_weitere->param(name);
        if (!w.isNull() && w.toInt() == eignr)
            m_weitere->setParam(name, QVariant());
    }
    weitereNeuLesen();
}

// ---- Further addresses of the tenant ---------------------------------------------------

void TEStammDlg::WeitereAdressenLaden()
{
    // The list is read anew with the present parameters, and the columns are set up again after
    // each opening.
    m_adressen->close();
    m_adressen->open();
    Fensterteile::spaltenSetzen(m_adressenGrid, *m_adressen,
                                {{QStringLiteral("ANREDE"), QStringLiteral("Anrede")},
                                 {QStringLiteral("TITEL"), QStringLiteral("Titel")},
                                 {QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("VORNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("BRANCHE"), QStringLiteral("Zusatz")},
                                 {QStringLiteral("STRASSE"), QStringLiteral("Str.")},
                                 {QStringLiteral("PLZ"), QStringLiteral("PLZ")},
                                 {QStringLiteral("ORT"), QStringLiteral("Ort")},
                                 {QStringLiteral("TEL1"), QStringLiteral("Tel.")},
                                 {QStringLiteral("TEL2"), QStringLiteral("Tel.")},
                                 {QStringLiteral("MOBIL"), QStringLiteral("Mobil")},
                                 {QStringLiteral("FAX"), QStringLiteral("Fax")},
                                 {QStringLiteral("EMAIL"), QStringLiteral("E-Mail")}});
    // The number on the tab counts the assigned places NR1 to NR4, not the rows found.
    int n = 0;
    for (int i = 1; i <= 4; ++i)
        n += m_adressen->param(QStringLiteral("NR%1").arg(i)).isNull() ? 0 : 1;
    m_bewNotebook->setTabText(BewAdressen, QStringLiteral("Weitere Adressen (%1) ").arg(n));
}

void TEStammDlg::AdresseHinzufuegen()
{
    QString frei;
    // Counting down lets the lowest free place win, as each hit overwrites the one before: with
    // NR2 and NR4 free, frei is first NR4 and ends as NR2. If it stays empty, all four places are
    // taken.
    for (int i = 4; i >= 1; --i)
        if (m_adressen->param(QStringLiteral("NR%1").arg(i)).isNull())
            frei = QStringLiteral("NR%1").arg(i);
    if (frei.isEmpty()) {
        MsgDlg(kMsgMaxWeitereAdressen, MsgKind::Information);
        return;
    }
    QVariantMap f{{QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}, {QStringLiteral("VorgabeONR"), -1}};
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Hinzufügen")))
        return;
    const int knr = f.value(QStringLiteral("KNR"), -1).toInt();
    if (knr < 1)
        return;
    // The same contact may be assigned only once, so all four places are compared before the free
    // one is filled.
    for (int i = 1; i <= 4; ++i) {
        const QVariant w = m_adressen->param(QStringLiteral("NR%1").arg(i));
        if (!w.isNull() && w.toInt() == knr) {
            MsgDlg(kMsgAdresseBereitsHinzugefuegt, MsgKind::Information);
            return;
        }
    }
    m_adressen->setParam(frei, knr);
    // The assignment lives only in the parameters at this point; the flag records that it differs
    // from what was loaded.
    m_adressenGeaendert = true;
    WeitereAdressenLaden();
}

void TEStammDlg::AdresseBearbeiten()
{
    const int row = m_adressenGrid->currentIndex().isValid() ? m_adressenGrid->currentIndex().row() : 0;
    if (!m_adressen->isOpen() || row >= m_adressen->recordCount()) {
        Fensterteile::listeLeer();
        return;
    }
    QVariantMap f{{QStringLiteral("KNR"), m_adressen->value(row, QStringLiteral("KNR"))}};
    // Editing changes the contact itself and not which contacts are assigned, so the list is
    // reloaded but the change flag is left alone.
    if (WindowRegistry::instance().open(QStringLiteral("TLiefEdDlg"), f, QStringLiteral("Bearbeiten")))
        WeitereAdressenLaden();
}

void TEStammDlg::AdresseEntfernen()
{
    const int row = m_adressenGrid->currentIndex().isValid() ? m_adressenGrid->currentIndex().row() : 0;
    if (!m_adressen->isOpen() || row >= m_adressen->recordCount()) {
        Fensterteile::listeLeer();
        return;
    }
    const int knr = m_adressen->value(row, QStringLiteral("KNR")).toInt();
    // The place is found by contact number, not by grid row, and set to NULL. The other places
    // keep their numbers.
    for (int i = 1; i <= 4; ++i) {
        const QString name = QStringLiteral("NR%1").arg(i);
        const QVariant w = m_adressen->param(name);
        if (!w.isNull() && w.toInt() == knr)
            m_adressen->setParam(name, QVariant());
    }
    m_adressenGeaendert = true;
    WeitereAdressenLaden();
}

// ---- Import of the tenant's data -------------------------------------------------------

void TEStammDlg::KontaktImportieren()
{
    QVariantMap f{{QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")}, {QStringLiteral("VorgabeONR"), -1}};
    // Cancelling ends without a message. An accepted choice without a usable number, or with a
    // number that has no record, is reported.
    if (!WindowRegistry::instance().open(QStringLiteral("TLiefListDlg"), f, QStringLiteral("Kontaktliste")))
        return;
    const int knr = f.value(QStringLiteral("KNR"), -1).toInt();
    if (knr < 1) {
        MsgDlg(kMsgKeinKontakt, MsgKind::Information);
        return;
    }
    Query q(m_db, QStringLiteral("select * from lieferan where KNR=:KNR"));
    q.bind(QStringLiteral("KNR"), knr);
    q.exec();
    if (!q.next()) {
        MsgDlg(kMsgKeinKontakt, MsgKind::Information);
        return;
    }
    // Pairs of contact column and tenant column. Name, contact and bank details are taken over;
    // street, postcode and town are not, and neither is anything for a second person.
    static const std::pair<const char*, const char*> kopie[] = {
        {"ANREDE", "BANREDE"}, {"TITEL", "BTITEL"},   {"VORNAME", "BVNAME"}, {"NAME", "BNAME"},     {"ZUSATZ", "BZUSATZ"},
        {"BRIEFAN", "BBRIEFAN"}, {"TEL1", "BTEL"},    {"TEL2", "BTEL2"},     {"MOBIL", "BHANDY"},   {"FAX", "BFAX"},
        {"EMAIL", "BEMAIL"},   {"INTERNET", "BINTERNET"}, {"BANK", "BBANK"}, {"BLZ", "BBLZ"},       {"KONTO", "BKONTO"},
        {"KONTOINH", "BKONTOINH"},
    };
    for (const auto& [von, nach] : kopie)
        feldSetzen(m_bewohner, QString::fromLatin1(nach), q.value(QString::fromLatin1(von)));
    // Called last, so that it works with the imported name and not the previous one.
    nameVerlassen();
}

void TEStammDlg::EigentuemerImportieren()
{
    // Both kinds of management: the unit's owner first; otherwise the house's owner.
    const QVariant vorgabe = Modus == 2 && m_eigentuemer.isOpen() ? m_eigentuemer.value(QStringLiteral("EIGNR"))
                                                                  : m_objekte.value(QStringLiteral("EIGNR"));
    // The list is opened on the owner found above, or on -1 if there is none. For a new unit it is
    // told not to commit, like the other calls of this list.
    QVariantMap f{{QStringLiteral("AuswahlEigNr"), vorgabe.isNull() ? -1 : vorgabe.toInt()},
                  {QStringLiteral("ONR"), Vars->AktONR},
                  {QStringLiteral("OKCaption"), QStringLiteral("&Auswahl")},
                  {QStringLiteral("LoeschenSichtbar"), !NeueEinheitModus},
                  {QStringLiteral("OhneCommit"), NeueEinheitModus}};
    const bool ok = WindowRegistry::instance().open(QStringLiteral("TEigListDlg"), f, QStringLiteral("Eigentümerliste"));
    // The map still holds the preselected number after a cancel, so the number alone proves
    // nothing and ok has to be tested with it.
    const int eignr = f.value(QStringLiteral("AuswahlEigNr"), -1).toInt();
    if (ok && eignr > 0) {
        Query q(m_db, QStringLiteral("select * from eigadr where EIGNR=:EIGNR"));
        q.bind(QStringLiteral("EIGNR"), eignr);
        q.exec();
        if (q.next()) {
            static const std::pair<const char*, const char*> kopie[] = {
                {"EANREDE", "BANREDE"},   {"ETITEL", "BTITEL"},     {"EVNAME", "BVNAME"},     {"ENAME", "BNAME"},
                {"EZUSATZ", "BZUSATZ"},   {"EBRIEFAN", "BBRIEFAN"}, {"EANREDE2", "BANREDE2"}, {"ETITEL2", "BTITEL2"},
                {"EVNAME2", "BVNAME2"},   {"ENAME2", "BNAME2"},     {"EZUSATZ2", "BZUSATZ2"}, {"EBRIEFAN2", "BBRIEFAN2"},
                {"ETEL1", "BTEL"},        {"ETEL2", "BTEL2"},       {"EHANDY", "BHANDY"},     {"EFAX", "BFAX"},
                {"EEMAIL", "BEMAIL"},     {"INTERNET", "BINTERNET"}, {"EBANK", "BBANK"},      {"EBLZ", "BBLZ"},
                {"EKONTO", "BKONTO"},     {"EKONTOINH", "BKONTOINH"},
            };
            for (const auto& [von, nach] : kopie)
                feldSetzen(m_bewohner, QString::fromLatin1(nach), q.value(QString::fromLatin1(von)));
            // The direct debit mark ELASTJA belongs to the holding and not to the person. It is
            // therefore taken over only if the chosen person is the first owner of this very unit;
            // for anyone else the tenant's mark stays as it is.
            if (Modus == 2 && m_eigentuemer.isOpen() && m_eigentuemer.value(QStringLiteral("EIGNR")).toInt() == eignr)
                m_bewLast->setChecked(Fensterteile::feld(m_eigentuemer, QStringLiteral("ELASTJA")) == u"J");
            nameVerlassen();
        }
    }
    // The owner list worked on the owner data set; it shows the holding's owner again.
    if (Modus == 2)
        eigentuemerPersonAnzeigen();
}

}
