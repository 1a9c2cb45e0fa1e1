/*
 * Shows the allocation keys in a modal list with two grid pages, one on the tenants' dataset and
 * one on the owners'. Ausfuehren opens both datasets, has FormShow set captions, page and row,
 * runs the dialog and closes the datasets again. An edit works on the current row of the dataset
 * behind the visible page, through a name prompt or the embedded editor, and marks m_geaendert;
 * the destructor then reloads the shared key slots. The public fields must be filled before
 * Ausfuehren, because FormShow copies them into the window and the editor.
 */
#include "settlements/ui/TUschluDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Database.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "masterdata/ui/Berichtsdruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "settlements/Umlageschluessel.h"
#include "settlements/ui/TUschluEdDlg.h"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableView>
#include <QVBoxLayout>
#include <memory>

namespace domv {

namespace {

// Both grids take their columns from this one list, field name first and heading second.
const Fensterteile::Spalten kSpalten = {{QStringLiteral("NR"), QStringLiteral("Nr.")},
                                        {QStringLiteral("BEZ"), QStringLiteral("Bezeichnung")},
                                        {QStringLiteral("EINHEIT"), QStringLiteral("Einheit")},
                                        {QStringLiteral("ART"), QStringLiteral("Art")},
                                        {QStringLiteral("ZAEHLER"), QStringLiteral("Zähler")}};

}

TUschluDlg::TUschluDlg(Database& db, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_db(db)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("UschluDlg"));
    setWindowTitle(QStringLiteral("Liste der Umlageschlüssel"));
    // One editor serves all edits of this window; as a child of the dialog it is deleted with it.
    m_editor = new TUschluEdDlg(db, this);

    auto* v = new QVBoxLayout(this);
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabSet1"));
    m_tabs->addTab(QStringLiteral("Bewohner"));
    m_tabs->addTab(QStringLiteral("Eigentümer"));
    m_tabs->setFixedHeight(21);
    v->addWidget(m_tabs);

    m_seiten = new QStackedWidget(this);
    m_seiten->setObjectName(QStringLiteral("Notebook1"));
    m_bGrid = Fensterteile::grid(m_seiten, QStringLiteral("cxGridBUschlu"), m_dm2.BUschluIBDataSet);
    m_eGrid = Fensterteile::grid(m_seiten, QStringLiteral("cxGridEUschlu"), m_dm2.EUschluIBDataSet);
    m_seiten->addWidget(m_bGrid);
    m_seiten->addWidget(m_eGrid);
    for (QTableView* g : {m_bGrid, m_eGrid}) {
        Fensterteile::zeileVerbinden(g, g == m_bGrid ? m_dm2.BUschluIBDataSet : m_dm2.EUschluIBDataSet);
        Fensterteile::gridSetupVerbinden(g);
        connect(g, &QTableView::doubleClicked, this, [this] { BearbBtnClick(); });
    }
    v->addWidget(m_seiten, 1);

    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_drucken = Fensterteile::barButton(bar, this, QStringLiteral("DruckBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_bearbeiten = Fensterteile::barButton(bar, this, QStringLiteral("BearbBtn"), QStringLiteral("&Bearbeiten"), QKeySequence(QStringLiteral("Ctrl+B")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();
    v->addLayout(bar);
    m_status = new QLabel(QStringLiteral(" 49 Umlageschlüssel"), this);
    m_status->setObjectName(QStringLiteral("dxStatusBar1"));
    v->addWidget(m_status);

    connect(m_ok, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DruckBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, [this] { BearbBtnClick(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(20); });
    // tabBarClicked comes from the mouse alone, so the setCurrentIndex in seiteZeigen does not
    // call back into this slot.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int i) { seiteZeigen(i == 0); });
    resize(640, 560);
    TVars::ApplyVistaLook(this);
}

TUschluDlg::~TUschluDlg()
{
    // The key slots everyone reads follow the changed keys.
    if (m_geaendert && Vars) {
        // A destructor is noexcept by default, so an exception leaving it would end the program; a
        // std::exception from the reload stops here.
        try {
            // Nummer and Vorlage are read at destruction, so they must still name the house or
            // template whose keys were edited.
            Vars->LoadUmlageschluessel(Nummer, Vorlage, m_db);
        } catch (const std::exception&) {
        }
    }
}

Dataset& TUschluDlg::tabelle(bool bewohner) const
{
    return bewohner ? m_dm2.BUschluIBDataSet : m_dm2.EUschluIBDataSet;
}

bool TUschluDlg::Ausfuehren()
{
    m_geaendert = false;
    // Both tables are opened whichever page comes first, since the tabs can switch pages while the
    // dialog runs.
    Umlageschluessel::tabelleOeffnen(m_dm2.BUschluIBDataSet, Vorlage, Nummer);
    Umlageschluessel::tabelleOeffnen(m_dm2.EUschluIBDataSet, Vorlage, Nummer);
    for (QTableView* g : {m_bGrid, m_eGrid})
        Fensterteile::spaltenSetzen(g, tabelle(g == m_bGrid), kSpalten);
    // Needs the open datasets for its locate, and has to run before exec blocks.
    FormShow();
    const bool ok = exec() == QDialog::Accepted;
    // A row still in edit state is given up before its table is closed, on both pages and however
    // the dialog ended.
    for (bool b : {true, false}) {
        Dataset& ds = tabelle(b);
        if (ds.isEditing())
            ds.cancel();
        ds.close();
    }
    return ok;
}

void TUschluDlg::FormShow()
{
    // The caption text itself selects picker mode, ampersand included. Any other caption hides the
    // cancel button.
    const bool picker = OKCaption == QLatin1String("&Auswahl");
    m_ok->setText(OKCaption);
    m_abbruch->setVisible(picker);
    m_editor->Vorlage = Vorlage;
    m_editor->Nummer = Nummer;
    setWindowTitle(Umlageschluessel::listenTitel(Vorlage, Nummer));
    // The template test stands before GetObjektArt because with Vorlage set Nummer is a template
    // number and must not be looked up as a house.
    const bool tabs = TabsErlaubt && !Vorlage && TVars::GetObjektArt(Nummer, m_db) == 2;
    m_tabs->setVisible(tabs);
    const bool bewohner = Seite == QLatin1String("J");
    seiteZeigen(bewohner);
    // AktNr 1, the default, starts no search. With AktNr 7 the row with NR 7 is located and
    // selected in the grid; if there is none, the selection stays as it is.
    if (AktNr > 1) {
        Dataset& ds = tabelle(bewohner);
        if (ds.locate(QStringLiteral("NR"), AktNr))
            grid(bewohner)->selectRow(ds.currentRow());
    }
}

// Keeps tab bar and page stack in step, index 0 for tenants and 1 for owners. zeigtBewohner reads
// the stack alone, so it also works while the tabs are hidden.
void TUschluDlg::seiteZeigen(bool bewohner)
{
    m_tabs->setCurrentIndex(bewohner ? 0 : 1);
    m_seiten->setCurrentIndex(bewohner ? 0 : 1);
    grid(bewohner)->setFocus();
}

bool TUschluDlg::zeigtBewohner() const
{
    return m_seiten->currentIndex() == 0;
}

void TUschluDlg::BearbBtnClick()
{
    const bool bewohner = zeigtBewohner();
    Dataset& ds = tabelle(bewohner);
    if (!ds.isOpen() || ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int nr = ds.value(QStringLiteral("NR")).toInt();
    // For these keys the name is all that may change, so a prompt replaces the full editor.
    if (Umlageschluessel::nurNameAenderbar(nr)) {
        QInputDialog box(this);
        box.setObjectName(QStringLiteral("PersonenSchluesselBox"));
        box.setWindowTitle(QStringLiteral("Schlüssel Personen x Tage"));
        box.setLabelText(QStringLiteral("Neue Bezeichnung:"));
        box.setTextValue(ds.value(QStringLiteral("BEZ")).toString().trimmed());
        // QInputDialog has no length setting of its own, so its line edit is fetched from the
        // children. The 15 equals the value TUschluEdDlg passes for its name field.
        if (auto* e = box.findChild<QLineEdit*>())
            e->setMaxLength(15);
        if (box.exec() == QDialog::Accepted) {
            Fensterteile::ausfuehren(this, [&] {
                Umlageschluessel::umbenennen(ds, box.textValue());
                // Reached only if umbenennen did not throw, so a failed rename does not count as a
                // change.
                m_geaendert = true;
            });
        }
        // A rename that was cancelled or failed leaves the row as it was.
        if (ds.isEditing())
            ds.cancel();
    } else {
        // The editor expects the row in edit state: it saves into it, and its reject cancels that
        // edit.
        ds.edit();
        m_editor->Bearbeiten(ds, bewohner ? QStringLiteral("Bewohner Umlageschlüssel") : QStringLiteral("Eigentümer Umlageschlüssel"),
                             ds.value(QStringLiteral("ART")).toInt(), ds.value(QStringLiteral("ZSUMME")).toInt());
        // Set whatever Bearbeiten returned; the editor can commit new meter names even when the
        // key itself is then cancelled.
        m_geaendert = true;
    }
    grid(bewohner)->setFocus();
}

// Takes the key number from the visible page while the tables are still open, since Ausfuehren
// closes them once exec returns. On an empty list AktNr keeps its old value.
void TUschluDlg::OKBtnClick()
{
    Dataset& ds = tabelle(zeigtBewohner());
    if (ds.isOpen() && !ds.isEmpty())
        AktNr = ds.value(QStringLiteral("NR")).toInt();
    accept();
}

void TUschluDlg::DruckBtnClick()
{
    const bool bewohner = zeigtBewohner();
    report::Berichtstexte.BerichtTitel = windowTitle();
    // The binder hands the report a raw pointer and holds the shared_ptr itself, so the rows live
    // as long as some copy of the binder does.
    auto zeilen = std::make_shared<report::ReportRows>(Umlageschluessel::berichtZeilen(tabelle(bewohner)));
    const report::ReportBinder binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("USCHLU"), zeilen.get()); };
    const QString typ = Umlageschluessel::berichtTyp(bewohner);
    // A replacement set by the caller takes the place of the report chooser; an empty function
    // falls through to berichtWaehlen.
    if (berichtDrucken) {
        berichtDrucken(typ, binder);
        return;
    }
    berichtWaehlen(typ, binder, this);
}

}
