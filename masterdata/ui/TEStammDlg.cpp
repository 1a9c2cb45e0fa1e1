// The unit dialog's windows: ribbon, pages and their controls.
#include "masterdata/ui/TEStammDlg.h"
#include "core/WindowRegistry.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Einheiten.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Fotoseite.h"
#include "core/datamod/TU1_DM.h"
#include "masterdata/ui/TStaffelFrameDlg.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {

// Takes the caption first, while Fensterteile::knopf() wants the parent first and the object name
// before the caption. The caller still has to put the button into a layout and connect it.
QPushButton* knopf(const QString& text, const QString& name, QWidget* parent, const QString& tip = {})
{
    return Fensterteile::knopf(parent, name, text, tip);
}

// For longer texts that have to break with the width of the page. The object name is set only when
// one is passed, so a label without a name can't be looked up later.
QLabel* hinweis(const QString& text, QWidget* parent, const QString& name = {})
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

// The label starts without text and is given an object name. The builders keep the pointer in a
// member, so the value can be set once a record is known.
QLabel* wert(QWidget* parent, const QString& name)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// A grid of captioned fields: caption in column c, field in c + 1.
void zeile(QGridLayout* g, int r, int c, const QString& caption, QWidget* w, int spannweite = 1)
{
    // The caption label is created in the field's own parent, so the field needs its final parent
    // before it is passed in. With c = 0 and spannweite = 3 the caption takes column 0 and the
    // field columns 1 to 3, which lines it up with rows that hold two captioned fields side by
    // side.
    g->addWidget(Fensterteile::label(w->parentWidget(), caption, w), r, c);
    g->addWidget(w, r, c + 1, 1, spannweite);
}

// Shared by the sixteen "..." buttons that zahlungsZeilen() creates, eight for the tenant and
// eight for the owner.
const QString kStaffelTip = QStringLiteral("Staffel eingeben (neuer Betrag ab einem bestimmten Datum)");

}

// The datasets for unit, tenant, owner, owner address and objects come from dm, and the bound
// controls store their addresses, so dm has to outlive the dialog. m_weitere and m_adressen are
// queries the dialog owns itself. Each of them finds its records by comparing one number column
// with four parameters, so it is laid out for four further owners or four further addresses.
TEStammDlg::TEStammDlg(TMain_DM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_db(dm.mainDatabase)
    , m_wohnung(dm.WohnungIBDataSet)
    , m_bewohner(dm.BewohnerIBDataSet)
    , m_eigentuemer(dm.EigentuemerIBDataSet)
    , m_eigadr(dm.EigAdrIBDataSet)
    , m_objekte(dm.ObjekteIBDataset)
    , m_weitere(std::make_unique<Dataset>(dm.mainDatabase, QStringLiteral("WeitereEigIBQuery"),
                                          QStringLiteral("select * from eigadr where eignr=:nr1 or eignr=:nr2 or eignr=:nr3 or eignr=:nr4")))
    , m_adressen(std::make_unique<Dataset>(dm.mainDatabase, QStringLiteral("WeitereAdressenIBQuery"),
                                           QStringLiteral("select * from lieferan where KNR=:NR1 or KNR=:NR2 or KNR=:NR3 or KNR=:NR4")))
{
    setObjectName(QStringLiteral("EStammDlg"));
    setWindowTitle(QStringLiteral("Stammdaten Wohnung"));
    // The payment kinds are loaded for the current house before the pages are built. Without a
    // Vars object the step is left out.
    if (Vars)
        Vars->LoadVZArten(Vars->AktONR, m_db);
    // Has to come before the other three calls: it creates the widgets and fills m_bindungen, and
    // until then members such as m_ok or m_pages have nothing to connect to.
    aufbauen();
    befehleVerbinden();
    eingabehilfenVerbinden();
    verbinden();
    TVars::ApplySizeRules(this, QSize(960, 720));
    // Opens at 960 by 720 unless the content needs more. A minimum size hint of 1010 by 700 gives
    // 1010 by 720, since width and height are compared separately.
    resize(std::max(960, minimumSizeHint().width()), std::max(720, minimumSizeHint().height()));
    TVars::ApplyVistaLook(this);
}

// Defined where Dataset is a complete type. The unique_ptr members m_weitere and m_adressen need
// that to delete their objects; with a mere forward declaration in view it would not compile.
TEStammDlg::~TEStammDlg() = default;

// Builds the ribbon, then the three main pages below it, then the frame for payment schedules.
// Runs once, from the constructor. The page builders have side effects besides their return value:
// they set members, add entries to m_bindungen and append to m_spaeterKnoepfe. A second call would
// therefore register the bound fields twice.
void TEStammDlg::aufbauen()
{
    // Ribbon "Bearbeiten".
    auto* ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* bearbeiten = new QWidget(ribbon);
    auto* gruppen = new QHBoxLayout(bearbeiten);
    gruppen->setContentsMargins(2, 2, 2, 2);
    QGroupBox* funktion = Fensterteile::ribbonGruppe(QStringLiteral("Funktion"), bearbeiten, QStringLiteral("GruppeFunktion"));
    // The cast isn't checked at run time, so ribbonGruppe() must give its group a QBoxLayout. The
    // other ribbon groups depend on the same condition.
    auto* fl = static_cast<QBoxLayout*>(funktion->layout());
    m_ok = Fensterteile::barButton(fl, this, QStringLiteral("OKBtn"), QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(fl, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    {
        QPushButton* drucken = Fensterteile::barButton(fl, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"));
        connect(drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { datenblattDrucken(); }));
    }
    m_briefBtn = Fensterteile::barButton(fl, this, QStringLiteral("dxBarLargeButtonBrief"), QStringLiteral("&Brief"));
    // m_spaeterKnoepfe gathers buttons from the ribbon and from several pages so that they can be
    // handled as one group; they get no click handler where they are created. The letter button is
    // also held in m_briefBtn, so it can be reached by itself.
    m_spaeterKnoepfe << m_briefBtn
                     << Fensterteile::barButton(fl, this, QStringLiteral("KontaktierenBtn"), QStringLiteral("Kontaktieren"));
    m_infoGruppe = Fensterteile::ribbonGruppe(QStringLiteral("Termine && Nachweise"), bearbeiten, QStringLiteral("GruppeInformationen"));
    auto* il = static_cast<QBoxLayout*>(m_infoGruppe->layout());
    m_spaeterKnoepfe << Fensterteile::barButton(il, this, QStringLiteral("TermineBtn"), QStringLiteral("&Termine"))
                     << Fensterteile::barButton(il, this, QStringLiteral("DokNwBtn"), QStringLiteral("&Dokumente/Nachw."));
    m_anteileGruppe = Fensterteile::ribbonGruppe(QStringLiteral("Anteile"), bearbeiten, QStringLiteral("GruppeAnteile"));
    auto* al = static_cast<QBoxLayout*>(m_anteileGruppe->layout());
    m_personenBtn = Fensterteile::barButton(al, this, QStringLiteral("PersBtn"), QStringLiteral("&Personenzahl"));
    QPushButton* zaehlerBtn = Fensterteile::barButton(al, this, QStringLiteral("ZaehlerBtn"), QStringLiteral("&Zählerstände"));
    // The flag is worked out at the click, not when the ribbon is built, because it depends on the
    // mode and the page in front. Modus 0 gives true. Modus 2 gives true unless the owner page is
    // showing, and another mode gives false.
    connect(zaehlerBtn, &QPushButton::clicked, this,
            Fensterteile::geschuetzt(this, [this] { ZaehlerBtnClick(Modus == 0 || (Modus == 2 && !aufEigentuemerSeite())); }));
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), bearbeiten, QStringLiteral("GruppeHilfe"));
    m_hilfe = Fensterteile::barButton(static_cast<QBoxLayout*>(hilfe->layout()), this, QStringLiteral("HelpBtn"), QStringLiteral("Hilfe"),
                                      QKeySequence(Qt::Key_F1));
    m_navigation = Fensterteile::ribbonGruppe(QStringLiteral("Navigation"), bearbeiten, QStringLiteral("GruppeNavigation"));
    auto* nl = static_cast<QBoxLayout*>(m_navigation->layout());
    QPushButton* zurueck = Fensterteile::barButton(nl, this, QStringLiteral("WhgBackBtn"), QStringLiteral("[F5]"));
    zurueck->setToolTip(QStringLiteral("Vorige Wohnung (Tastatur F5)"));
    QPushButton* vor = Fensterteile::barButton(nl, this, QStringLiteral("WhgVorBtn"), QStringLiteral("[F6]"));
    vor->setToolTip(QStringLiteral("Nächste Wohnung (Tastatur F6)"));
    QPushButton* geheZu = Fensterteile::barButton(nl, this, QStringLiteral("GeheZuBtn"), QStringLiteral("Wohnung auswählen"));
    connect(geheZu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { GeheZuBtnClick(); }));
    connect(zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WhgBackBtnClick(); }));
    connect(vor, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WhgVorBtnClick(); }));
    // F5 and F6 move wherever the focus is, while the navigation is offered.
    for (const auto& [taste, schritt] : {std::pair{Qt::Key_F5, -1}, std::pair{Qt::Key_F6, +1}}) {
        auto* sc = new QShortcut(QKeySequence(taste), this);
        sc->setContext(Qt::WindowShortcut);
        // Each key comes with its step, -1 for back and +1 for forward. The step is copied into s
        // because a structured binding can't be captured by its plain name in C++17, and because
        // the loop variable is gone when the key is pressed.
        connect(sc, &QShortcut::activated, this, Fensterteile::geschuetzt(this, [this, s = schritt] {
                    // The shortcuts belong to the dialog and not to the navigation group, so
                    // hiding the group does not switch them off. Without this test F5 and F6 would
                    // still change the unit while the buttons for it are hidden.
                    if (m_navigation->isVisible())
                        Blaettern(s);
                }));
    }
    gruppen->addWidget(funktion);
    gruppen->addWidget(m_infoGruppe);
    gruppen->addWidget(m_anteileGruppe);
    gruppen->addWidget(hilfe);
    gruppen->addStretch();
    gruppen->addWidget(m_navigation);
    ribbon->addTab(bearbeiten, QStringLiteral("Bearbeiten"));
    // The height is frozen from the size hint, so the groups and the tab must be in place first;
    // an empty ribbon would report too little. As the pages are added with stretch 1, extra height
    // of the window goes to them.
    ribbon->setFixedHeight(ribbon->sizeHint().height());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControlStammDlg"));
    m_pages->setTabPosition(QTabWidget::South);
    // The order of the three tabs is also their index. seiteFotos() compares the current index
    // with SeiteWohnung, so moving a page means adapting that constant. m_pages has to be set
    // before the builders run, because they use it as the parent of their page.
    m_pages->addTab(seiteBewohner(), QStringLiteral("&Bewohner"));
    m_pages->addTab(eigentuemerSeite(), QStringLiteral("&Eigentümer"));
    m_pages->addTab(wohnungSeite(), QStringLiteral("Wohnung"));

    // One frame is created for the whole dialog and not put into a layout here. Each side has its
    // own panel from staffelSeite() with an empty layout that can take it.
    m_staffel = new TStaffelFrameDlg(m_db, this);

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ribbon);
    lay->addWidget(m_pages, 1);
}

// ---- Bound controls ------------------------------------------------------------------

QLineEdit* TEStammDlg::text(QWidget* p, Dataset& ds, const QString& spalte, int laenge, const QString& name)
{
    // Creates the field and records which column it belongs to; no data moves yet. The entry in
    // m_bindungen holds the address of the dataset, the column, the widget and its kind, so the
    // dataset must stay in place as long as the entries are used. Without a name of its own the
    // field is called after the column: BNAME gives DBEditBNAME.
    QLineEdit* e = Fensterteile::edit(p, name.isEmpty() ? QStringLiteral("DBEdit") + spalte : name, laenge);
    m_bindungen.append({&ds, spalte, e, Bindung::Text});
    return e;
}

// Works like text(), but for dates. The kind stored with the entry must fit the widget created
// here, because the list holds widgets of different classes and the kind is what tells them apart.
Datumsfeld* TEStammDlg::datum(QWidget* p, Dataset& ds, const QString& spalte, const QString& name)
{
    auto* d = new Datumsfeld(p);
    d->setObjectName(name.isEmpty() ? QStringLiteral("cxDBDateEdit") + spalte : name);
    m_bindungen.append({&ds, spalte, d, Bindung::Datum});
    return d;
}

// The caption is part of the check box. For that reason these fields go straight into a layout and
// not through zeile(), which would add a second caption.
QCheckBox* TEStammDlg::jaNein(QWidget* p, Dataset& ds, const QString& spalte, const QString& caption, const QString& name)
{
    auto* c = new QCheckBox(caption, p);
    c->setObjectName(name.isEmpty() ? QStringLiteral("DBCheckBox") + spalte : name);
    m_bindungen.append({&ds, spalte, c, Bindung::JaNein});
    return c;
}

// For notes of several lines. There is no length parameter as in text(), since QPlainTextEdit has
// no maximum length setting of its own. The default name is DBMemo plus the column, so VNOTIZ
// becomes DBMemoVNOTIZ.
QPlainTextEdit* TEStammDlg::memo(QWidget* p, Dataset& ds, const QString& spalte, const QString& name)
{
    auto* m = new QPlainTextEdit(p);
    m->setObjectName(name.isEmpty() ? QStringLiteral("DBMemo") + spalte : name);
    m_bindungen.append({&ds, spalte, m, Bindung::Memo});
    return m;
}

// An editable box: the list holds suggestions, while the user may also type a text that isn't in
// it. The list is empty at first; this method settles the behaviour of the box and its column, not
// its items.
QComboBox* TEStammDlg::auswahl(QWidget* p, Dataset& ds, const QString& spalte, int laenge, const QString& name)
{
    auto* c = new QComboBox(p);
    c->setObjectName(name.isEmpty() ? QStringLiteral("DBComboBox") + spalte : name);
    c->setEditable(true);
    // By default an editable combo box adds the typed text to its list on Return. That would mix
    // one person's entry into the suggestions shown for the next one.
    c->setInsertPolicy(QComboBox::NoInsert);
    // lineEdit() returns null until the box has been made editable, so setEditable(true) must stay
    // above this line.
    c->lineEdit()->setMaxLength(laenge);
    m_bindungen.append({&ds, spalte, c, Bindung::Auswahl});
    return c;
}

// Used for the notice period of the tenant and the running invoice number of the owner. The
// default name starts with DBEdit, as in text(), so a column that had both kinds of field on one
// dataset would need an explicit name.
TNumberEdit* TEStammDlg::ganzzahl(QWidget* p, Dataset& ds, const QString& spalte, const QString& name)
{
    auto* n = new TNumberEdit(p);
    n->setObjectName(name.isEmpty() ? QStringLiteral("DBEdit") + spalte : name);
    n->setEntryRequired(TNumberEditType::longintvalue);
    n->setFixedWidth(80);
    m_bindungen.append({&ds, spalte, n, Bindung::Ganzzahl});
    return n;
}

// ---- Tenant ------------------------------------------------------------------------

QWidget* TEStammDlg::seiteBewohner()
{
    // The page needs m_pages as its parent, and its sub pages in turn use m_bewNotebook. Each
    // builder reads that member itself, so the notebook has to be created before the first of them
    // is called.
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("TabSheetBewohner"));
    m_bewKopf = wert(s, QStringLiteral("BewKopfLabel"));
    QFont f = m_bewKopf->font();
    f.setBold(true);
    // Enlarges the heading relative to the font in use instead of setting a fixed size: 10 points
    // become 12.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    m_bewKopf->setFont(f);
    m_bewNotebook = new QTabWidget(s);
    m_bewNotebook->setObjectName(QStringLiteral("BewNotebook"));
    m_bewNotebook->addTab(bewPerson(), QStringLiteral("Bewohner"));
    m_bewNotebook->addTab(bewZahlungen(), QStringLiteral("Zahlungen"));
    m_bewNotebook->addTab(bewBank(), QStringLiteral("Bank"));
    m_bewNotebook->addTab(bewVertrag(), QStringLiteral("Vertrag"));

    auto* kaution = new QWidget(m_bewNotebook);
    kaution->setObjectName(QStringLiteral("TabSheetKaution"));
    auto* kl = new QVBoxLayout(kaution);
    kl->addWidget(new QLabel(QStringLiteral("Notizen zur Kaution:"), kaution));
    kl->addWidget(memo(kaution, m_bewohner, QStringLiteral("BKAUTIONMEMO")), 1);
    QPushButton* kautionBtn = knopf(QStringLiteral("&Kautionsverwaltung"), QStringLiteral("KautionBtn"), kaution);
    // The deposit ledger edits the deposit columns of this tenant row, which the dialog saves.
    connect(kautionBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
                // The ledger needs the tenant's account, which exists once the unit is saved.
                if (NeueEinheitModus) {
                    MsgDlg(kMsgKautionNeueEinheit, MsgKind::Information);
                    return;
                }
                // The numbers are read at the click and not when the page is built, so the ledger
                // opens for the tenant row that is current then, also after moving to another
                // unit. SelbstBearbeiten is false because the row is saved by this dialog.
                QVariantMap f{{QStringLiteral("ONR"), m_bewohner.value(QStringLiteral("ONR"))},
                              {QStringLiteral("KNR"), m_bewohner.value(QStringLiteral("KNR"))},
                              {QStringLiteral("SelbstBearbeiten"), false}};
                WindowRegistry::instance().open(QStringLiteral("TBuKautListDlg"), f, QStringLiteral("Kautionsverwaltung"));
            }));
    kl->addWidget(kautionBtn, 0, Qt::AlignLeft);
    m_bewNotebook->addTab(kaution, QStringLiteral("Kaution"));
    // zaehlerSeite() and anteileSeite() build the page for either side; true stands for the tenant
    // and false for the owner. The order of the addTab() calls fixes the index of each tab in
    // m_bewNotebook.
    m_bewNotebook->addTab(zaehlerSeite(true), QStringLiteral("Zählernummern"));

    m_bewNotebook->addTab(anteileSeite(true, m_bewNotebook), QStringLiteral("Anteile"));
    auto* adressen = new QWidget(m_bewNotebook);
    adressen->setObjectName(QStringLiteral("TabSheetWeitereAdressen"));
    auto* wl = new QVBoxLayout(adressen);
    wl->addWidget(hinweis(QStringLiteral("Weitere Adressen des Bewohners aus der Kontaktliste."), adressen));
    // The grid is fed by m_adressen, the dialog's own query, and not by one of the datasets from
    // dm. Its rows depend on the four number parameters in that query.
    m_adressenGrid = Fensterteile::grid(adressen, QStringLiteral("cxGridWeitereAdressen"), *m_adressen);
    wl->addWidget(m_adressenGrid, 1);
    auto* ak = new QHBoxLayout;
    QPushButton* adrHinzu = knopf(QStringLiteral("Hinzufügen"), QStringLiteral("dxBarButtonAdrBewAdd"), adressen);
    connect(adrHinzu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AdresseHinzufuegen(); }));
    QPushButton* adrBearbeiten = knopf(QStringLiteral("Bearbeiten"), QStringLiteral("dxBarButtonAdrBewEdit"), adressen);
    connect(adrBearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AdresseBearbeiten(); }));
    QPushButton* adrEntfernen = knopf(QStringLiteral("Entfernen"), QStringLiteral("dxBarButtonAdrBewDel"), adressen);
    connect(adrEntfernen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AdresseEntfernen(); }));
    ak->addWidget(adrHinzu);
    ak->addWidget(adrBearbeiten);
    ak->addWidget(adrEntfernen);
    ak->addStretch(1);
    wl->addLayout(ak);
    // The tab starts with a count of 0, as the query behind the grid hasn't been run when the page
    // is built.
    m_bewNotebook->addTab(adressen, QStringLiteral("Weitere Adressen (0) "));

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_bewKopf);
    lay->addWidget(m_bewNotebook, 1);
    return s;
}

// Builds the first tenant tab from several boxes. Two records meet on it: EBEZ and ART are bound
// to the unit, while names, contact data and dates are bound to the tenant. Status, balance and
// the reminder level have no binding, so their values don't follow from m_bindungen. Widgets that
// are needed again are kept in members; the others live on through their parent and, where bound,
// their entry in the list.
QWidget* TEStammDlg::bewPerson()
{
    auto* s = new QWidget(m_bewNotebook);
    s->setObjectName(QStringLiteral("TabSheetBewPerson"));

    auto* einheit = new QGroupBox(QStringLiteral("Einheit"), s);
    auto* eg = new QGridLayout(einheit);
    m_bewENR = wert(einheit, QStringLiteral("cxLabelBewENR"));
    // The name and the kind of the unit are bound here, on the tenant page. The owner page has
    // fields for the same two values but registers none for them, so its copies have to be kept in
    // step separately.
    m_ebez = text(einheit, m_wohnung, QStringLiteral("EBEZ"), 25, QStringLiteral("DBEditEBEZ"));
    m_art = auswahl(einheit, m_wohnung, QStringLiteral("ART"), 20, QStringLiteral("DBComboBoxArt"));
    m_art->setMinimumWidth(160);
    eg->addWidget(new QLabel(QStringLiteral("Nr.:"), einheit), 0, 0);
    eg->addWidget(m_bewENR, 0, 1);
    zeile(eg, 0, 2, QStringLiteral("Bezeichnung:"), m_ebez);
    zeile(eg, 0, 4, QStringLiteral("Art:"), m_art);
    eg->setColumnStretch(3, 1);

    auto* person = new QGroupBox(QStringLiteral("Bewohner"), s);
    auto* pg = new QGridLayout(person);
    m_anrede = auswahl(person, m_bewohner, QStringLiteral("BANREDE"), 20);
    m_titel = auswahl(person, m_bewohner, QStringLiteral("BTITEL"), 20);
    m_brief = auswahl(person, m_bewohner, QStringLiteral("BBRIEFAN"), 40);
    m_vname = text(person, m_bewohner, QStringLiteral("BVNAME"), 30);
    m_name = text(person, m_bewohner, QStringLiteral("BNAME"), 30);
    QLineEdit* zusatz = text(person, m_bewohner, QStringLiteral("BZUSATZ"), 30);
    QLineEdit* str = text(person, m_bewohner, QStringLiteral("BSTR"), 30);
    QLineEdit* ort = text(person, m_bewohner, QStringLiteral("BPLZORT"), 30);
    QLineEdit* tel = text(person, m_bewohner, QStringLiteral("BTEL"), 20);
    QLineEdit* tel2 = text(person, m_bewohner, QStringLiteral("BTEL2"), 20);
    m_fax = text(person, m_bewohner, QStringLiteral("BFAX"), 20);
    QLineEdit* handy = text(person, m_bewohner, QStringLiteral("BHANDY"), 30);
    m_email = text(person, m_bewohner, QStringLiteral("BEMAIL"), 80);
    QLineEdit* internet = text(person, m_bewohner, QStringLiteral("BINTERNET"), 40);
    m_faxJa = jaNein(person, m_bewohner, QStringLiteral("FAX_JA"), QStringLiteral("erlaubt"), QStringLiteral("DBCheckBoxFaxJa"));
    m_emailJa = jaNein(person, m_bewohner, QStringLiteral("EMAIL_JA"), QStringLiteral("erlaubt"), QStringLiteral("DBCheckBoxEMailJa"));
    zeile(pg, 0, 0, QStringLiteral("Anrede:"), m_anrede);
    zeile(pg, 0, 2, QStringLiteral("Titel:"), m_titel);
    zeile(pg, 1, 0, QStringLiteral("Brief:"), m_brief, 3);
    zeile(pg, 2, 0, QStringLiteral("Vorname:"), m_vname, 3);
    zeile(pg, 3, 0, QStringLiteral("Name:"), m_name, 3);
    zeile(pg, 4, 0, QStringLiteral("Zusatz:"), zusatz, 3);
    zeile(pg, 5, 0, QStringLiteral("Straße:"), str, 3);
    zeile(pg, 6, 0, QStringLiteral("PLZ Ort:"), ort, 3);
    zeile(pg, 7, 0, QStringLiteral("Tel. (p):"), tel);
    zeile(pg, 7, 2, QStringLiteral("Tel. (d):"), tel2);
    zeile(pg, 8, 0, QStringLiteral("Fax:"), m_fax);
    // No zeile() here: the box brings its own caption and so takes columns 2 and 3, where other
    // rows have a caption and a field.
    pg->addWidget(m_faxJa, 8, 2, 1, 2);
    zeile(pg, 9, 0, QStringLiteral("Mobiltel.:"), handy);
    zeile(pg, 10, 0, QStringLiteral("E-Mail:"), m_email);
    pg->addWidget(m_emailJa, 10, 2, 1, 2);
    zeile(pg, 11, 0, QStringLiteral("Internet:"), internet, 3);
    QPushButton* import = knopf(QStringLiteral("Import aus..."), QStringLiteral("KontaktBtn"), person,
                                QStringLiteral("Name und Daten aus der Kontakt- oder Eigentümerliste übernehmen"));
    auto* importMenue = new QMenu(import);
    importMenue->setObjectName(QStringLiteral("PopupMenuImport"));
    QAction* ausKontakten = importMenue->addAction(QStringLiteral("Kontaktliste"));
    ausKontakten->setObjectName(QStringLiteral("Kontaktliste1"));
    QAction* ausEigentuemern = importMenue->addAction(QStringLiteral("Eigentümerliste"));
    ausEigentuemern->setObjectName(QStringLiteral("Eigentmerliste1"));
    connect(ausKontakten, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this] { KontaktImportieren(); }));
    connect(ausEigentuemern, &QAction::triggered, this, Fensterteile::geschuetzt(this, [this] { EigentuemerImportieren(); }));
    // The hint panel doubles as the state: isHidden() is false once it has been switched on for an
    // owner-occupier. The panel is created further down in this method, which works because the
    // lambda reads the member on a click, when the page is complete. A use of it at this point in
    // the build would come too early.
    connect(import, &QPushButton::clicked, this, [this, import, importMenue] {
        // The owner-occupier's data come from the owner page only.
        if (!m_eigennutzerPanel->isHidden()) {
            MsgDlg(kMsgImportEigennutzer, MsgKind::Information);
            return;
        }
        // popup() returns at once, and the chosen action then runs its own handler. The point (0,
        // height) of the button, turned into screen coordinates, puts the menu directly under it.
        importMenue->popup(import->mapToGlobal(QPoint(0, import->height())));
    });
    pg->addWidget(import, 12, 0, 1, 2, Qt::AlignLeft);
    QPushButton* kopie = knopf(QStringLiteral("Adresse kopieren"), QStringLiteral("BewAdrClipBoarsSpeedButton"), person,
                               QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit "
                                              "Strg-V eingefügt werden."));
    connect(kopie, &QPushButton::clicked, this, [this] { BewAdrClipBoarsSpeedButtonClick(); });
    pg->addWidget(kopie, 12, 2, 1, 2, Qt::AlignLeft);
    pg->setColumnStretch(1, 1);
    pg->setColumnStretch(3, 1);

    auto* mit = new QGroupBox(QStringLiteral("Mitbewohner"), s);
    auto* mg = new QGridLayout(mit);
    m_anrede2 = auswahl(mit, m_bewohner, QStringLiteral("BANREDE2"), 20);
    m_titel2 = auswahl(mit, m_bewohner, QStringLiteral("BTITEL2"), 20);
    m_brief2 = auswahl(mit, m_bewohner, QStringLiteral("BBRIEFAN2"), 40);
    QLineEdit* vname2 = text(mit, m_bewohner, QStringLiteral("BVNAME2"), 30);
    QLineEdit* name2 = text(mit, m_bewohner, QStringLiteral("BNAME2"), 30);
    QLineEdit* zusatz2 = text(mit, m_bewohner, QStringLiteral("BZUSATZ2"), 30);
    QLineEdit* str2 = text(mit, m_bewohner, QStringLiteral("BSTR2"), 30);
    QLineEdit* ort2 = text(mit, m_bewohner, QStringLiteral("BPLZORT2"), 30);
    zeile(mg, 0, 0, QStringLiteral("Anrede:"), m_anrede2);
    zeile(mg, 0, 2, QStringLiteral("Titel:"), m_titel2);
    zeile(mg, 1, 0, QStringLiteral("Brief:"), m_brief2, 3);
    zeile(mg, 2, 0, QStringLiteral("Vorname:"), vname2, 3);
    zeile(mg, 3, 0, QStringLiteral("Name:"), name2, 3);
    zeile(mg, 4, 0, QStringLiteral("Zusatz:"), zusatz2, 3);
    zeile(mg, 5, 0, QStringLiteral("Straße:"), str2, 3);
    zeile(mg, 6, 0, QStringLiteral("PLZ Ort:"), ort2, 3);
    QPushButton* kopie2 = knopf(QStringLiteral("Adresse kopieren"), QStringLiteral("BewAdr2ClipBoarsSpeedButton"), mit,
                                QStringLiteral("Adresse in die Zwischenablage kopieren. Kann in andere Programme wie z.B. MS-Word mit "
                                               "Strg-V eingefügt werden."));
    connect(kopie2, &QPushButton::clicked, this, [this] { BewAdr2ClipBoarsSpeedButtonClick(); });
    mg->addWidget(kopie2, 7, 0, 1, 2, Qt::AlignLeft);
    mg->setColumnStretch(1, 1);
    mg->setColumnStretch(3, 1);
    // Name and contact widgets of both tenants in one list, so that they can be treated together.
    // The binding helpers don't fill it. A new field on this page has to be added here by hand if
    // it should behave like the others.
    m_namensfelder = {m_anrede, m_titel, m_brief, m_vname, m_name, zusatz, str, ort, tel, tel2, m_fax, handy, m_email, internet,
                      m_anrede2, m_titel2, m_brief2, vname2, name2, zusatz2};

    // Status, birthdays, balance.
    auto* status = new QGroupBox(QStringLiteral("Status"), s);
    auto* sg = new QGridLayout(status);
    // A plain combo box without an entry in m_bindungen, so the status isn't tied to a column by
    // itself. Index 0 means let and index 1 vacant; code that goes by the index depends on this
    // order.
    m_status = new QComboBox(status);
    m_status->setObjectName(QStringLiteral("StatusCBox"));
    m_status->addItems({QStringLiteral("Vermietet"), QStringLiteral("Leerstand")});
    zeile(sg, 0, 0, QStringLiteral("Status:"), m_status);
    // Only the two dates are bound to columns. The check boxes in front of them are plain widgets,
    // so whether a birthday counts as entered has to be worked out from the date and carried back
    // to it.
    m_geb1 = new QCheckBox(QStringLiteral("Geburtstag Bewohner"), status);
    m_geb1->setObjectName(QStringLiteral("CheckBoxGebDatum1"));
    m_geb2 = new QCheckBox(QStringLiteral("Geburtstag Mitbewohner"), status);
    m_geb2->setObjectName(QStringLiteral("CheckBoxGebDatum2"));
    m_gebDatum1 = datum(status, m_bewohner, QStringLiteral("GEBURTSDATUM"));
    m_gebDatum2 = datum(status, m_bewohner, QStringLiteral("GEBURTSDATUM2"));
    sg->addWidget(m_geb1, 1, 0);
    sg->addWidget(m_gebDatum1, 1, 1);
    sg->addWidget(m_geb2, 2, 0);
    sg->addWidget(m_gebDatum2, 2, 1);

    auto* saldo = new QGroupBox(QStringLiteral("Saldo"), s);
    auto* sl = new QGridLayout(saldo);
    m_bewKontoLabel = wert(saldo, QStringLiteral("cxLabelBewKonto"));
    m_bewSaldo = wert(saldo, QStringLiteral("cxLabelBewSaldo"));
    QPushButton* k = knopf(QStringLiteral("&K"), QStringLiteral("BKontoauszugBtn"), saldo, QStringLiteral("Kontoauszug, Zahlungsübersicht"));
    k->setFixedWidth(32);
    m_spaeterKnoepfe << k;
    sl->addWidget(m_bewKontoLabel, 0, 0, 1, 3);
    sl->addWidget(new QLabel(QStringLiteral("Saldo:"), saldo), 1, 0);
    sl->addWidget(m_bewSaldo, 1, 1);
    sl->addWidget(k, 1, 2);
    m_bewMahnPanel = new QGroupBox(QStringLiteral("Mahnung"), saldo);
    m_bewMahnPanel->setObjectName(QStringLiteral("BewMahnPanel"));
    auto* ml = new QHBoxLayout(m_bewMahnPanel);
    m_bewMahnstufe = wert(m_bewMahnPanel, QStringLiteral("cxLabelBewMahnstufe"));
    m_bewGemahnt = wert(m_bewMahnPanel, QStringLiteral("cxLabelBewGemahnt"));
    QPushButton* m = knopf(QStringLiteral("&M"), QStringLiteral("cxButtonMahnliste"), m_bewMahnPanel, QStringLiteral("Mahnliste"));
    m->setFixedWidth(32);
    // true asks for the tenant's side. The matching button on the owner page calls the same method
    // with false.
    connect(m, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMahnlisteClick(true); }));
    ml->addWidget(new QLabel(QStringLiteral("Mahnstufe:"), m_bewMahnPanel));
    ml->addWidget(m_bewMahnstufe);
    ml->addWidget(m_bewGemahnt, 1);
    ml->addWidget(m);
    sl->addWidget(m_bewMahnPanel, 2, 0, 1, 3);

    m_bewAuszug = new QGroupBox(QStringLiteral("Bei Auszug:"), s);
    m_bewAuszug->setObjectName(QStringLiteral("GroupBoxBeiAuszug"));
    auto* al = new QGridLayout(m_bewAuszug);
    // The date fields go straight from datum() into the layout without a member: the parent owns
    // the widget and m_bindungen keeps the pointer for reading and writing. The same pattern
    // serves for other fields that no code here needs to address singly.
    zeile(al, 0, 0, QStringLiteral("Gekündigt am:"), datum(m_bewAuszug, m_bewohner, QStringLiteral("GEKDATUM")));
    zeile(al, 1, 0, QStringLiteral("Auszug:"), datum(m_bewAuszug, m_bewohner, QStringLiteral("VENDE")));
    m_bewDatumBtn = knopf(QStringLiteral("Datum ändern"), QStringLiteral("BewSpeedButton"), m_bewAuszug,
                          QStringLiteral("Einzugsdatum im Register Vertrag ändern"));
    connect(m_bewDatumBtn, &QPushButton::clicked, this, [this] { BewSpeedButtonClick(); });
    al->addWidget(m_bewDatumBtn, 2, 0, 1, 2, Qt::AlignLeft);

    // Apart from informing the user, this box is what the import button checks. Hiding or showing
    // it therefore also decides whether a name may be taken over from one of the lists.
    m_eigennutzerPanel = new QGroupBox(QStringLiteral("Hinweis:"), s);
    m_eigennutzerPanel->setObjectName(QStringLiteral("PanelEigennutzer"));
    auto* el = new QVBoxLayout(m_eigennutzerPanel);
    el->addWidget(new QLabel(QStringLiteral("Bewohner ist auch Eigentümer."), m_eigennutzerPanel));
    el->addWidget(new QLabel(QStringLiteral("Siehe Register Eigentümer, Klickfeld Eigennutzer."), m_eigennutzerPanel));

    auto* links = new QVBoxLayout;
    links->addWidget(einheit);
    auto* personen = new QHBoxLayout;
    // The stretch factors share spare width 3 to 2, so of 1000 pixels the tenant gets about 600
    // and the co-tenant 400. AlignTop keeps the shorter box at its own height instead of pulling
    // it down to the level of the taller one.
    personen->addWidget(person, 3, Qt::AlignTop);
    personen->addWidget(mit, 2, Qt::AlignTop);
    links->addLayout(personen);
    auto* unten = new QHBoxLayout;
    unten->addWidget(status);
    unten->addWidget(saldo, 1);
    unten->addWidget(m_bewAuszug);
    links->addLayout(unten);
    links->addWidget(m_eigennutzerPanel);
    links->addStretch();
    auto* lay = new QVBoxLayout(s);
    lay->addLayout(links);
    return s;
}

// Builds the eight payment rows, the sum and the start of payments for one side, and stores the
// widgets in that side's Zeilen record. Tenant and owner share the code, so a change here affects
// both pages. Rows run from 1 to 8 and slot 0 of the arrays stays unfilled; a loop over them has
// to start at 1.
QWidget* TEStammDlg::zahlungsZeilen(bool bewohner, QWidget* parent)
{
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    // Becomes part of the object names, so the two sides don't collide: the owner's amount in row
    // 3 is called cxDBCurrencyEditEigZ3.
    const QString seite = bewohner ? QString() : QStringLiteral("Eig");
    auto* box = new QGroupBox(bewohner ? QStringLiteral("Vereinbarte Zahlungen") : QStringLiteral("Vereinbarte Hausgeldzahlungen"), parent);
    auto* g = new QGridLayout(box);
    for (int i = 1; i <= 8; ++i) {
        z.name[i] = wert(box, QStringLiteral("cxLabel%1VZName%2").arg(seite).arg(i));
        z.soll[i] = wert(box, QStringLiteral("cxLabel%1VZSoll%2").arg(seite).arg(i));
        // Created directly and not through a binding helper, so the amounts have no entry in
        // m_bindungen. They can be reached through z by their row number.
        z.betrag[i] = new TNumberEdit(box);
        z.betrag[i]->setObjectName(QStringLiteral("cxDBCurrencyEdit%1Z%2").arg(seite).arg(i));
        z.betrag[i]->setDisplayFormat(QStringLiteral("#,##0.00"));
        z.betrag[i]->setFixedWidth(110);
        z.staffel[i] = knopf(QStringLiteral("..."), (bewohner ? QStringLiteral("StaffelBtn%1") : QStringLiteral("StaffelEigBtn%1")).arg(i), box, kStaffelTip);
        z.staffel[i]->setFixedWidth(30);
        g->addWidget(z.name[i], i, 0);
        g->addWidget(z.soll[i], i, 1);
        g->addWidget(z.betrag[i], i, 2);
        g->addWidget(z.staffel[i], i, 3);
        // Both values are captured as copies. The loop counter and the parameter no longer exist
        // when the button is clicked, so a capture by reference would dangle. Each button thus
        // reports its own side and row, for example the owner's row 3.
        connect(z.staffel[i], &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, bewohner, i] { StaffelBtnClick(bewohner, i); }));
    }
    z.summe = wert(box, bewohner ? QStringLiteral("cxLabelBewSumme") : QStringLiteral("cxLabelEigSumme"));
    // The payments fill grid rows 1 to 8, so the sum takes row 9, and the start of payments and
    // the note follow in rows 10 and 11. More payment rows would mean moving these three.
    g->addWidget(new QLabel(QStringLiteral("Monatliche Zahlungen:"), box), 9, 0, 1, 2);
    g->addWidget(z.summe, 9, 2, Qt::AlignRight);
    g->setColumnStretch(0, 1);

    // Caption, date and note sit in a panel of their own, so they can be shown or hidden in one
    // step. The date is created directly and not by datum(), which leaves it without a bound
    // column.
    z.beginnPanel = new QWidget(box);
    z.beginnPanel->setObjectName(bewohner ? QStringLiteral("PanelZahlungsbeginn") : QStringLiteral("PanelEigZahlungsbeginn"));
    auto* bl = new QGridLayout(z.beginnPanel);
    bl->setContentsMargins(0, 0, 0, 0);
    z.beginn = new Datumsfeld(z.beginnPanel);
    z.beginn->setObjectName(bewohner ? QStringLiteral("cxDateEditZahlungsbeginn") : QStringLiteral("cxDateEditEigZahlungsbeginn"));
    bl->addWidget(new QLabel(QStringLiteral("Zahlungsbeginn:"), z.beginnPanel), 0, 0);
    bl->addWidget(z.beginn, 0, 1);
    bl->addWidget(hinweis(QStringLiteral("(!) Automatische Sollstellungen werden erstmals in diesem Monat erstellt."), z.beginnPanel), 1, 0, 1, 3);
    bl->setColumnStretch(2, 1);
    g->addWidget(z.beginnPanel, 10, 0, 1, 4);
    z.hinweis = hinweis(QStringLiteral("Bitte zur Eingabe von Zahlungen und Zahlungsbeginn den Schalter rechts neben der Zahlungsart klicken"),
                        box, bewohner ? QStringLiteral("cxLabelStaffelHinweis") : QStringLiteral("cxLabelEigStaffelHinweis"));
    g->addWidget(z.hinweis, 11, 0, 1, 4);
    return box;
}

// Builds the second page of a side's payment stack: the panel for the schedule on the left, notes
// and the two exits on the right. It is called once for each side, and the object names differ by
// side, so a search by name finds the right one. Neither exit changes the page here; both hand the
// side to a method of the dialog.
QWidget* TEStammDlg::staffelSeite(bool bewohner, QWidget* parent)
{
    Zeilen& z = bewohner ? m_bewZ : m_eigZ;
    auto* s = new QWidget(parent);
    s->setObjectName(bewohner ? QStringLiteral("cxTabSheetStaffeln") : QStringLiteral("cxTabSheetEigStaffeln"));
    auto* lay = new QHBoxLayout(s);
    z.staffelPanel = new QWidget(s);
    z.staffelPanel->setObjectName(bewohner ? QStringLiteral("PanelStaffel") : QStringLiteral("PanelEigStaffel"));
    // The layout is left empty and kept in z, so the schedule frame can be inserted for this side.
    // Zero margins let the inserted widget fill the panel to its edges.
    z.staffelLayout = new QVBoxLayout(z.staffelPanel);
    z.staffelLayout->setContentsMargins(0, 0, 0, 0);
    auto* rechts = new QVBoxLayout;
    auto* indexHinweis = hinweis(
        QStringLiteral("Wichtiger Hinweis:\nSie haben Indexmietvertrag angeklickt. Im folgenden Fenster sehen Sie die bisherigen "
                       "Mietanpassungen aufgrund des VPI. Manuelle Mieterhöhungen bzw. Staffelmieten sind bei einem Indexmietvertrag "
                       "nicht erlaubt. Beträge dürfen nicht verändert werden. Eine Indexmietanpassungen können Sie unter "
                       "Verwaltung-Weitere Funktionen-Anpassung (Indexmiete) durchführen. Falls Sie noch keine Miete eingegeben haben, "
                       "klicken Sie \"+\" und geben Sie die aktuell gültige Miete und das Datum der letzten Anpassung ein."),
        s, bewohner ? QStringLiteral("cxLabelIndexHinweis") : QStringLiteral("cxLabelEigIndexHinweis"));
    auto* staffelHinweis = hinweis(
        QStringLiteral("Hinweis: Zum ändern der Daten einfach in die gewünschte Spalte klicken und Datum oder Betrag ändern.\n\n"
                       "Neue Staffel: '+' klicken und Datum, Betrag in die neue Spalte eingeben. Staffel löschen: '-' klicken.\n\n"
                       "(max. 10 Staffeln. Älteste Staffel überschreiben, wenn bereits 10 Staffeln eingegeben sind)\n\n"
                       "Beginnt ein Vertrag erst in der Zukunft, setzen Sie das Datum der Zahlungspositionen auf heute, damit die "
                       "Textverarbeitung die Zahlungen verwenden kann. Die automatische Sollstellung richtet sich nach dem Einzugsdatum."),
        s, bewohner ? QStringLiteral("cxLabelStaffelHinweise") : QStringLiteral("cxLabelEigStaffelHinweise"));
    // The note on index rents starts hidden, since it applies to just one kind of contract. No
    // member points to it, so it has to be found by its object name, which differs between tenant
    // and owner. The general note below it starts visible.
    indexHinweis->setVisible(false);
    rechts->addWidget(indexHinweis);
    rechts->addWidget(staffelHinweis);
    if (!bewohner)
        rechts->addWidget(hinweis(QStringLiteral("Hinweis: Hausgeld- und Rücklagen-VZ werden automatisch beim Erstellen der "
                                                 "Einzelwirtschaftspläne generiert"),
                                  s));
    QPushButton* zurueck = knopf(QStringLiteral("Zurück"), bewohner ? QStringLiteral("cxButtonStaffelZurueck") : QStringLiteral("cxButtonEigStaffelZurueck"), s,
                                 QStringLiteral("Zurück, Änderungen speichern"));
    QPushButton* abbruch = knopf(QStringLiteral("Abbruch"), bewohner ? QStringLiteral("cxButtonStaffelAbbruch") : QStringLiteral("cxButtonEigStaffelAbbruch"), s,
                                 QStringLiteral("Abbruch, Änderungen nicht speichern"));
    // The two exits are not equal: going back stores the changes and so runs under geschuetzt(),
    // whereas cancelling drops them and is connected directly.
    connect(zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, bewohner] { StaffelZurueckClick(bewohner); }));
    connect(abbruch, &QPushButton::clicked, this, [this, bewohner] { StaffelAbbruchClick(bewohner); });
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(zurueck);
    knoepfe->addWidget(abbruch);
    knoepfe->addStretch();
    rechts->addLayout(knoepfe);
    rechts->addStretch();
    lay->addWidget(z.staffelPanel, 1);
    lay->addLayout(rechts, 1);
    return s;
}

// Builds the tenant's payments as a stack of two pages, of which one shows at a time. The first
// has the payment rows, flags, contract kind and tax split; the second is the schedule page for
// entering amounts by date. Swapping pages inside the tab keeps the user on "Zahlungen" while a
// schedule is open.
QWidget* TEStammDlg::bewZahlungen()
{
    auto* s = new QWidget(m_bewNotebook);
    s->setObjectName(QStringLiteral("TabSheetBewZahlungen"));
    m_bewZahlStack = new QStackedWidget(s);
    m_bewZahlStack->setObjectName(QStringLiteral("BewZahlungenNotebook"));
    auto* alle = new QWidget(m_bewZahlStack);
    alle->setObjectName(QStringLiteral("cxTabSheetAlleZahlungen"));

    auto* marken = new QGroupBox(alle);
    auto* mg = new QGridLayout(marken);
    m_bewLast = jaNein(marken, m_bewohner, QStringLiteral("BLASTJA"), QStringLiteral("Lastschrifteinzugsermächtigung"), QStringLiteral("DBCheckBox1"));
    QCheckBox* sperre = jaNein(marken, m_bewohner, QStringLiteral("BMAHNSPERRE"), QStringLiteral("Mahnsperre"), QStringLiteral("DBCheckBoxMahnsperre"));
    // Not made with jaNein(), so this box has no entry in m_bindungen, unlike the flags around it.
    // The same goes for the tax rate box and the due day below. Their values need code of their
    // own for loading and saving.
    m_wagnis = new QCheckBox(QStringLiteral("Umlageausfallwagnis"), marken);
    m_wagnis->setObjectName(QStringLiteral("CheckBoxMAWagnis"));
    m_bewDauer = jaNein(marken, m_bewohner, QStringLiteral("DAUERAUFTRAG"), QStringLiteral("Miete wird per Dauerauftrag bezahlt"),
                        QStringLiteral("DBCheckBoxDauerauftrag"));
    m_gewerblich = jaNein(marken, m_bewohner, QStringLiteral("BMWSTAUSW"), QStringLiteral("Gewerbliche Einheit"), QStringLiteral("GewerDBCBox"));
    m_mwst = new QComboBox(marken);
    m_mwst->setObjectName(QStringLiteral("MwstCBox"));
    m_mwstHinweis = hinweis(QStringLiteral("MwSt. lt. Register Verwaltung - Haus - Zahlungen"), marken, QStringLiteral("cxLabelMwstHinweis"));
    m_bewNwg = jaNein(marken, m_bewohner, QStringLiteral("BNWG"), QStringLiteral("Nutzerwechselgebühr darf umgelegt werden"),
                      QStringLiteral("DBCheckBoxBNWG"));
    mg->addWidget(m_bewLast, 0, 0);
    mg->addWidget(sperre, 1, 0);
    mg->addWidget(m_wagnis, 2, 0);
    mg->addWidget(m_bewDauer, 3, 0);
    mg->addWidget(m_bewNwg, 4, 0);
    mg->addWidget(m_gewerblich, 0, 1);
    auto* mwstZeile = new QHBoxLayout;
    mwstZeile->addWidget(new QLabel(QStringLiteral("Mwst.:"), marken));
    mwstZeile->addWidget(m_mwst);
    mwstZeile->addStretch();
    mg->addLayout(mwstZeile, 1, 1);
    mg->addWidget(m_mwstHinweis, 2, 1);

    auto* vertrag = new QGroupBox(alle);
    auto* vg = new QGridLayout(vertrag);
    // Two characters are enough for a day of the month. The limit concerns the length alone: a
    // text such as 45 still fits, so the range isn't checked by the field.
    m_bewSolltag = Fensterteile::edit(vertrag, QStringLiteral("DBEditSOLLTAG"), 2);
    m_bewSolltag->setFixedWidth(40);
    vg->addWidget(new QLabel(QStringLiteral("Fällig am:"), vertrag), 0, 0);
    vg->addWidget(m_bewSolltag, 0, 1);
    vg->addWidget(new QLabel(QStringLiteral(". des Monats"), vertrag), 0, 2);
    m_staffelMiete = jaNein(vertrag, m_bewohner, QStringLiteral("STAFFEL"), QStringLiteral("Staffelmietvertrag"), QStringLiteral("DBCheckBoxStaffelMiete"));
    m_indexMiete = jaNein(vertrag, m_bewohner, QStringLiteral("IM_ISINDEXMIETE"), QStringLiteral("Indexmietvertrag"), QStringLiteral("DBCheckBoxIndexmiete"));
    QPushButton* details = knopf(QStringLiteral("Details"), QStringLiteral("cxButtonIndexMietvertrag"), vertrag);
    connect(details, &QPushButton::clicked, this, [this] { IndexmieteDetails(); });
    vg->addWidget(m_staffelMiete, 1, 0, 1, 3);
    vg->addWidget(m_indexMiete, 2, 0, 1, 2);
    vg->addWidget(details, 2, 2);
    vg->setColumnStretch(3, 1);

    m_ustPanel = new QGroupBox(QStringLiteral("Mwst.-Aufteilung"), alle);
    m_ustPanel->setObjectName(QStringLiteral("PanelUst"));
    auto* ug = new QGridLayout(m_ustPanel);
    const QStringList zeilen = {QStringLiteral("Miete:"), QStringLiteral("Betriebskosten:"), QStringLiteral("Heizkosten:"), QStringLiteral("Gesamt:")};
    const QStringList spalten = {QStringLiteral("Netto"), QStringLiteral("MwSt."), QStringLiteral("Brutto")};
    for (int c = 0; c < 3; ++c)
        ug->addWidget(new QLabel(spalten[c], m_ustPanel), 0, c + 1, Qt::AlignRight);
    // The first index is the row (rent, operating costs, heating, total), the second the column
    // (net, tax, gross). Headings take the first grid row and column, so both are shifted by one:
    // m_ust[2][1], the tax on heating costs, is named cxLabelUst21 and sits in grid row 3, column
    // 2.
    for (int r = 0; r < 4; ++r) {
        ug->addWidget(new QLabel(zeilen[r], m_ustPanel), r + 1, 0);
        for (int c = 0; c < 3; ++c) {
            m_ust[r][c] = wert(m_ustPanel, QStringLiteral("cxLabelUst%1%2").arg(r).arg(c));
            m_ust[r][c]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            ug->addWidget(m_ust[r][c], r + 1, c + 1);
        }
    }

    auto* links = new QVBoxLayout;
    links->addWidget(zahlungsZeilen(true, alle));
    links->addStretch();
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(marken);
    rechts->addWidget(vertrag);
    rechts->addWidget(m_ustPanel);
    rechts->addStretch();
    auto* al = new QHBoxLayout(alle);
    al->addLayout(links, 1);
    al->addLayout(rechts, 1);

    // The order of these two calls sets the page index: 0 for the overview and 1 for the schedule.
    // The overview comes up first, because a stacked widget shows the first page it is given.
    m_bewZahlStack->addWidget(alle);
    m_bewZahlStack->addWidget(staffelSeite(true, m_bewZahlStack));
    auto* lay = new QVBoxLayout(s);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_bewZahlStack);
    return s;
}

// Builds the bank details and the direct debit mandate. The text fields and the mandate date are
// bound to the tenant record. The four buttons are created and placed here and kept in members,
// but get no click handler in this method.
QWidget* TEStammDlg::bewBank()
{
    auto* s = new QWidget(m_bewNotebook);
    s->setObjectName(QStringLiteral("TabSheetBewBank"));
    auto* bank = new QGroupBox(QStringLiteral("Bankverbindung"), s);
    auto* g = new QGridLayout(bank);
    m_kontoinhaber = text(bank, m_bewohner, QStringLiteral("BKONTOINH"), 27);
    m_bank = text(bank, m_bewohner, QStringLiteral("BBANK"), 27);
    m_konto = text(bank, m_bewohner, QStringLiteral("BKONTO"), 16);
    m_blz = text(bank, m_bewohner, QStringLiteral("BBLZ"), 10);
    // The limits follow the standards: a BIC has 8 or 11 characters and an IBAN at most 34. Typed
    // spaces count as well. A German IBAN has 22 characters, or 27 with a space after every
    // fourth, and so still fits.
    m_bic = text(bank, m_bewohner, QStringLiteral("BBIC"), 11);
    m_iban = text(bank, m_bewohner, QStringLiteral("BIBAN"), 34);
    zeile(g, 0, 0, QStringLiteral("Kontoinhaber:"), m_kontoinhaber);
    zeile(g, 1, 0, QStringLiteral("Kreditinstitut:"), m_bank);
    zeile(g, 2, 0, QStringLiteral("Konto-Nr.:"), m_konto);
    m_blzLoeschen = knopf(QStringLiteral("BLZ löschen"), QStringLiteral("BLZEntBtn"), bank);
    m_bankListe = knopf(QStringLiteral("L&iste"), QStringLiteral("BankListBtn"), bank, QStringLiteral("Bank aus dem Bankenverzeichnis wählen"));
    auto* blzZeile = new QHBoxLayout;
    blzZeile->addWidget(m_blz, 1);
    blzZeile->addWidget(m_blzLoeschen);
    blzZeile->addWidget(m_bankListe);
    // The field shares its grid cell with two buttons through an inner layout. zeile() places a
    // single widget, so the caption and the cell are set by hand here.
    g->addWidget(Fensterteile::label(bank, QStringLiteral("BLZ:"), m_blz), 3, 0);
    g->addLayout(blzZeile, 3, 1);
    zeile(g, 4, 0, QStringLiteral("BIC:"), m_bic);
    zeile(g, 5, 0, QStringLiteral("IBAN:"), m_iban);
    g->setColumnMinimumWidth(1, 300);

    m_sepaPanel = new QGroupBox(QStringLiteral("SEPA-Lastschriftmandat"), s);
    m_sepaPanel->setObjectName(QStringLiteral("PanelSEPAMandat"));
    auto* sg = new QGridLayout(m_sepaPanel);
    m_sepaArt = new QComboBox(m_sepaPanel);
    m_sepaArt->setObjectName(QStringLiteral("cxComboBoxSEPAManArt"));
    // The items are the sequence types of SEPA direct debits in the order first (FRST), recurring
    // (RCUR), final (FNAL) and one-off (OOFF). The box isn't bound to a column, so the link
    // between the index and a stored value has to be made by code that relies on this order.
    m_sepaArt->addItems({QStringLiteral("erste der wiederkehr. Lastschr."), QStringLiteral("wiederkehrende Lastschrift"),
                         QStringLiteral("letzte der wiederkehr. Lastschr."), QStringLiteral("einmalige Lastschrift")});
    // A mandate reference in SEPA may have up to 35 characters, which is the limit set here.
    m_mandatNr = text(m_sepaPanel, m_bewohner, QStringLiteral("SEPA_MAN_NR"), 35);
    zeile(sg, 0, 0, QStringLiteral("Referenznr.:"), m_mandatNr);
    zeile(sg, 1, 0, QStringLiteral("Datum:"), datum(m_sepaPanel, m_bewohner, QStringLiteral("SEPA_MAN_DAT")));
    zeile(sg, 2, 0, QStringLiteral("Art:"), m_sepaArt);
    m_mandatMuster = knopf(QStringLiteral("Muster-Referenznr. aus Objektdaten"), QStringLiteral("btnAusVerw"), m_sepaPanel);
    m_mandatDruck = knopf(QStringLiteral("Vordruck Lastschrift-Mandat ausdrucken"), QStringLiteral("btnLastManDruck"), m_sepaPanel);
    sg->addWidget(m_mandatMuster, 0, 2);
    sg->addWidget(m_mandatDruck, 3, 1, 1, 2, Qt::AlignLeft);
    sg->setColumnMinimumWidth(1, 300);

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(bank);
    lay->addWidget(m_sepaPanel);
    lay->addStretch();
    return s;
}

// Builds the contract tab: contract data and notice period, the planned next tenant and the change
// of tenant. The move-in date is kept in m_vbeginn because the "Datum ändern" button on the first
// tab refers the user to it.
QWidget* TEStammDlg::bewVertrag()
{
    auto* s = new QWidget(m_bewNotebook);
    s->setObjectName(QStringLiteral("TabSheetBewVertrag"));
    auto* vertrag = new QGroupBox(QStringLiteral("Mietvertrag"), s);
    auto* g = new QGridLayout(vertrag);
    m_vnameMieter = text(vertrag, m_bewohner, QStringLiteral("VNAMEMIETER"), 25);
    zeile(g, 0, 0, QStringLiteral("Vertragsabschluß am: "), datum(vertrag, m_bewohner, QStringLiteral("VABSCHLUS")));
    zeile(g, 1, 0, QStringLiteral("Mieter:"), m_vnameMieter);
    zeile(g, 2, 0, QStringLiteral("Vermieter:"), text(vertrag, m_bewohner, QStringLiteral("VNAMEVERMIETER"), 25));
    m_vbeginn = datum(vertrag, m_bewohner, QStringLiteral("VBEGINN"));
    zeile(g, 3, 0, QStringLiteral("Einzug:"), m_vbeginn);
    // The notice period needs a number, a text and two choices in one line, so it gets its own
    // layout instead of a row from zeile(). It reads as one sentence, for example 3 months to the
    // end of the year.
    auto* frist = new QHBoxLayout;
    frist->addWidget(ganzzahl(vertrag, m_bewohner, QStringLiteral("VKFRIST")));
    frist->addWidget(new QLabel(QStringLiteral("Monate zum"), vertrag));
    m_jahresende = new QRadioButton(QStringLiteral("Jahresende"), vertrag);
    m_jahresende->setObjectName(QStringLiteral("RadioButtonJahresende"));
    m_vertragsende = new QRadioButton(QStringLiteral("Vertragsende"), vertrag);
    m_vertragsende->setObjectName(QStringLiteral("RadioButtonVertragsende"));
    // Makes the two choices exclude each other: checking one clears the other. Neither button has
    // an entry in m_bindungen, so the choice has to be turned into a column value by separate
    // code.
    auto* kuendigung = new QButtonGroup(vertrag);
    kuendigung->addButton(m_jahresende);
    kuendigung->addButton(m_vertragsende);
    frist->addWidget(m_jahresende);
    frist->addWidget(m_vertragsende);
    frist->addStretch();
    g->addWidget(new QLabel(QStringLiteral("Kündigungsfrist:"), vertrag), 4, 0);
    g->addLayout(frist, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Notizen zum Vertrag:"), vertrag), 5, 0, 1, 2);
    g->addWidget(memo(vertrag, m_bewohner, QStringLiteral("VNOTIZ")), 6, 0, 1, 2);
    g->setColumnStretch(1, 1);

    m_wartePanel = new QGroupBox(QStringLiteral("Wartestellung"), s);
    m_wartePanel->setObjectName(QStringLiteral("PanelBewWarte"));
    auto* w = new QGridLayout(m_wartePanel);
    // The planned next tenant is noted on the record of the present one: both the flag and the
    // planned date are columns of m_bewohner. The label below has no binding and shows what is set
    // into it.
    m_warte = jaNein(m_wartePanel, m_bewohner, QStringLiteral("BEWWARTE"), QStringLiteral("Neuer geplanter Bewohner in Wartestellung"),
                     QStringLiteral("DBCheckBox5"));
    m_warteDatum = datum(m_wartePanel, m_bewohner, QStringLiteral("BEWWARTEDATUM"));
    m_warteLabel = wert(m_wartePanel, QStringLiteral("cxLabelBewWarte"));
    QPushButton* waehlen = knopf(QStringLiteral("Adresse aus Kontaktliste auswählen"), QStringLiteral("BewWarteAuswSButton"), m_wartePanel);
    connect(waehlen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BewWarteAuswSButtonClick(); }));
    w->addWidget(m_warte, 0, 0, 1, 3);
    w->addWidget(new QLabel(QStringLiteral("Einzug geplant:"), m_wartePanel), 1, 0);
    w->addWidget(m_warteDatum, 1, 1);
    w->addWidget(waehlen, 1, 2);
    w->addWidget(m_warteLabel, 2, 0, 1, 3);
    w->setColumnStretch(2, 1);

    m_neuMieterBtn = knopf(QStringLiteral("Bewohn&erwechsel"), QStringLiteral("NeuMieterBtn"), s);
    QPushButton* mietvertrag = knopf(QStringLiteral("Miet&vertrag drucken"), QStringLiteral("MietVBtn"), s);
    m_spaeterKnoepfe << mietvertrag;
    connect(m_neuMieterBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuMieterBtnClick(); }));
    auto* knoepfe = new QHBoxLayout;
    knoepfe->addWidget(m_neuMieterBtn);
    knoepfe->addWidget(mietvertrag);
    knoepfe->addStretch();

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(vertrag, 1);
    lay->addWidget(m_wartePanel);
    lay->addLayout(knoepfe);
    return s;
}

// Builds sixteen meter fields for one side, in two blocks of eight. Both sides stand for the same
// unit, and the index seite (0 tenant, 1 owner) keeps their widgets apart in the arrays. The
// notebook of the side must exist already, as it becomes the parent.
QWidget* TEStammDlg::zaehlerSeite(bool bewohner)
{
    auto* s = new QWidget(bewohner ? static_cast<QWidget*>(m_bewNotebook) : static_cast<QWidget*>(m_eigNotebook));
    s->setObjectName(bewohner ? QStringLiteral("TabSheetBewZaehler") : QStringLiteral("TabSheetEigZaehler"));
    auto* g = new QGridLayout(s);
    const int seite = bewohner ? 0 : 1;
    for (int i = 0; i < 16; ++i) {
        m_zaehlerName[seite][i] = wert(s, QStringLiteral("cxLabel%1Zaehler%2").arg(bewohner ? QString() : QStringLiteral("Eig")).arg(i + 1));
        const QString spalte = QStringLiteral("ZAEHLNR%1").arg(i + 1);
        // Only the tenant's fields are bound to ZAEHLNR1 to ZAEHLNR16 of the unit. The owner's are
        // plain fields with other names; if both were registered, two widgets would compete for
        // one column and the later one would win on saving.
        m_zaehlerNr[seite][i] = bewohner ? text(s, m_wohnung, spalte, 12)
                                         : Fensterteile::edit(s, QStringLiteral("DBEditEig") + spalte, 12);
        // The first eight meters fill grid columns 0 and 1, the rest columns 2 and 3. For i = 10
        // the row is 2 and the name goes to column 2, its number field to column 3; the column in
        // the table is ZAEHLNR11.
        g->addWidget(m_zaehlerName[seite][i], i % 8, (i / 8) * 2);
        g->addWidget(m_zaehlerNr[seite][i], i % 8, (i / 8) * 2 + 1);
    }
    m_zaehlerNamenBtn[seite] = bewohner ? knopf(QStringLiteral("Zähler&namen"), QStringLiteral("ZaehlNamBtn"), s)
                                        : knopf(QStringLiteral("&Zählernamen"), QStringLiteral("ZaehlNamenEigBtn"), s);
    m_zaehlerNamenBtn[seite]->setToolTip(QStringLiteral("Name und Einheit der Zähler des Hauses"));
    g->addWidget(m_zaehlerNamenBtn[seite], 8, 0, 1, 2, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    // Row 9 is empty and takes the spare height. Without it the rows above would spread over the
    // whole page.
    g->setRowStretch(9, 1);
    return s;
}

// ---- Owner -------------------------------------------------------------------------

QWidget* TEStammDlg::eigentuemerSeite()
{
    // The counterpart of the tenant page with fewer tabs. m_eigNotebook has to be set before the
    // builders run, because they use it as their parent, and false selects the owner's variant of
    // the shared ones.
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("TabSheetEigentuemer"));
    m_eigNotebook = new QTabWidget(s);
    m_eigNotebook->setObjectName(QStringLiteral("EigNotebook"));
    m_eigNotebook->addTab(eigPerson(), QStringLiteral("Eigentümer"));
    m_eigNotebook->addTab(eigZahlungen(), QStringLiteral("Zahlungen"));
    m_eigNotebook->addTab(zaehlerSeite(false), QStringLiteral("Zählernummern"));
    m_eigNotebook->addTab(anteileSeite(false, m_eigNotebook), QStringLiteral("Anteile"));
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_eigNotebook);
    return s;
}

// Builds the first owner tab. The owner's address is displayed in labels and can't be typed over
// here; choosing or editing an owner goes through EListBtnClick(). The address area is a stack of
// its own that swaps between the owner and the further owners, while the unit, the sale box and
// the balance stay in view.
QWidget* TEStammDlg::eigPerson()
{
    auto* s = new QWidget(m_eigNotebook);
    s->setObjectName(QStringLiteral("TabSheetEigPerson"));

    auto* einheit = new QGroupBox(QStringLiteral("Einheit"), s);
    auto* eg = new QGridLayout(einheit);
    m_eigENR = wert(einheit, QStringLiteral("cxLabelEigENR"));
    // Repeats the name of the unit from the tenant page with the same limit of 25 characters, but
    // without a binding. The kind of unit below is set up by hand for the same reason: auswahl()
    // would register a second widget for ART. A change to the rules in auswahl() has to be
    // repeated here.
    m_eigEbez = Fensterteile::edit(einheit, QStringLiteral("DBEditEigEBEZ"), 25);
    m_eigArt = new QComboBox(einheit);
    m_eigArt->setObjectName(QStringLiteral("DBComboBoxEigArt"));
    m_eigArt->setEditable(true);
    m_eigArt->setInsertPolicy(QComboBox::NoInsert);
    m_eigArt->lineEdit()->setMaxLength(20);
    m_eigArt->setMinimumWidth(160);
    eg->addWidget(new QLabel(QStringLiteral("Nr.:"), einheit), 0, 0);
    eg->addWidget(m_eigENR, 0, 1);
    zeile(eg, 0, 2, QStringLiteral("Bezeichnung:"), m_eigEbez);
    zeile(eg, 0, 4, QStringLiteral("Art:"), m_eigArt);
    eg->setColumnStretch(3, 1);

    m_eigAdrNotebook = new QStackedWidget(s);
    m_eigAdrNotebook->setObjectName(QStringLiteral("NotebookEigAdr"));
    // First page: the owner person.
    m_eigAdrBox = new QGroupBox(QStringLiteral("Eigentümer"), m_eigAdrNotebook);
    m_eigAdrBox->setObjectName(QStringLiteral("GroupBoxEigentuemer"));
    auto* ag = new QGridLayout(m_eigAdrBox);
    m_eigName = wert(m_eigAdrBox, QStringLiteral("cxLabelEigName"));
    QFont f = m_eigName->font();
    f.setBold(true);
    m_eigName->setFont(f);
    ag->addWidget(m_eigName, 0, 0, 1, 4);
    struct Feld {
        // One entry describes a line of the address: caption, column of the address record and
        // grid position. The value label goes one column to the right of its caption, so an entry
        // with c = 2 takes columns 2 and 3.
        const char* caption;
        const char* spalte;
        int r, c;
    };
    for (const Feld& fe : {Feld{"Anrede:", "EANREDE", 1, 0}, Feld{"Titel:", "ETITEL", 1, 2}, Feld{"Vorname:", "EVNAME", 2, 0},
                           Feld{"Name:", "ENAME", 3, 0}, Feld{"Zusatz:", "EZUSATZ", 4, 0}, Feld{"Straße:", "ESTR", 5, 0},
                           Feld{"PLZ Ort:", "EPLZORT", 6, 0}, Feld{"Tel.:", "ETEL1", 7, 0}, Feld{"Tel. 2:", "ETEL2", 7, 2},
                           Feld{"Mobil:", "EHANDY", 8, 0}, Feld{"E-Mail:", "EEMAIL", 8, 2}}) {
        QLabel* l = wert(m_eigAdrBox, QStringLiteral("cxDBLabel") + QString::fromLatin1(fe.spalte));
        // Column name and label are kept as a pair, so the address can be shown with one loop over
        // the list. A further address field then needs just another entry in the table above.
        m_eigAdrFelder << qMakePair(QString::fromLatin1(fe.spalte), l);
        // The captions are read as UTF-8 because "Straße:" has a letter outside ASCII. The column
        // names are plain ASCII, for which fromLatin1() is enough.
        ag->addWidget(new QLabel(QString::fromUtf8(fe.caption), m_eigAdrBox), fe.r, fe.c);
        ag->addWidget(l, fe.r, fe.c + 1);
    }
    QPushButton* auswaehlen = knopf(QStringLiteral("Auswäh&len"), QStringLiteral("cxButtonEigAuswaehlen"), m_eigAdrBox,
                                    QStringLiteral("Eigentümer auswählen oder bearbeiten"));
    // Starts with a count of 0, because the query for further owners hasn't run when the page is
    // built. The button is a member so that its caption can follow the number.
    m_weitereBtn = knopf(QStringLiteral("Weitere Eigentümer (0)"), QStringLiteral("cxButtonWeitereEig"), m_eigAdrBox);
    connect(auswaehlen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EListBtnClick(); }));
    // true leads to the list of further owners, and "Zurück" on that page calls the same method
    // with false.
    connect(m_weitereBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { weitereEigentuemer(true); }));
    ag->addWidget(auswaehlen, 9, 0, 1, 2, Qt::AlignLeft);
    ag->addWidget(m_weitereBtn, 9, 2, 1, 2, Qt::AlignLeft);
    ag->setColumnStretch(1, 1);
    ag->setColumnStretch(3, 1);
    // Second page: the further owners of the holding.
    auto* weitere = new QWidget(m_eigAdrNotebook);
    weitere->setObjectName(QStringLiteral("TabSheetWeitereEig"));
    auto* wl = new QVBoxLayout(weitere);
    wl->addWidget(new QLabel(QStringLiteral("weitere Eigentümer:"), weitere));
    // Fed by m_weitere, the dialog's own query on eigadr. With four parameters in its condition it
    // is laid out for four further owners beside the main one.
    m_weitereGrid = Fensterteile::grid(weitere, QStringLiteral("cxGridWeitereEig"), *m_weitere);
    wl->addWidget(m_weitereGrid, 1);
    wl->addWidget(new QLabel(QStringLiteral("Hinweis: Weitere hinzugefügte Eigentümer erhalten auch Abrechnungen."), weitere));
    auto* wk = new QHBoxLayout;
    QPushButton* hinzu = knopf(QStringLiteral("Hinzufügen"), QStringLiteral("dxBarButtonEigAdrAdd"), weitere);
    connect(hinzu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WeiterenEigentuemerHinzufuegen(); }));
    QPushButton* bearbeiten = knopf(QStringLiteral("Bearbeiten"), QStringLiteral("dxBarButtonEigAdrEdit"), weitere);
    connect(bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WeiterenEigentuemerBearbeiten(); }));
    QPushButton* entfernen = knopf(QStringLiteral("Entfernen"), QStringLiteral("dxBarButtonEigAdrEntfernen"), weitere);
    connect(entfernen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { WeiterenEigentuemerEntfernen(); }));
    QPushButton* zurueck = knopf(QStringLiteral("Zurück"), QStringLiteral("cxButtonWeitereZurueck"), weitere);
    connect(zurueck, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { weitereEigentuemer(false); }));
    wk->addWidget(hinzu);
    wk->addWidget(bearbeiten);
    wk->addWidget(entfernen);
    wk->addWidget(zurueck);
    wk->addStretch(1);
    wl->addLayout(wk);
    // The main owner is page 0 and the list of further owners page 1. The pages are added after
    // both are complete, and the first one added is the one that shows.
    m_eigAdrNotebook->addWidget(m_eigAdrBox);
    m_eigAdrNotebook->addWidget(weitere);

    // Bound to the owner record. The hint on the tenant's first tab points to this box, since an
    // owner-occupier's data are kept on the owner side.
    m_eigennutzer = jaNein(s, m_eigentuemer, QStringLiteral("EIGENNUTZER"), QStringLiteral("Eigentümer ist Eigennutzer"), QStringLiteral("EigennutzerCBox"));

    m_verkauf = new QGroupBox(QStringLiteral("Bei Verkauf:"), s);
    m_verkauf->setObjectName(QStringLiteral("GroupBoxBeiVerkauf"));
    auto* vl = new QVBoxLayout(m_verkauf);
    m_eigWechselBtn = knopf(QStringLiteral("Eigentümerwechsel"), QStringLiteral("EigWechselBtn"), m_verkauf);
    connect(m_eigWechselBtn, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EigWechselBtnClick(); }));
    vl->addWidget(m_eigWechselBtn);
    m_eigDatumBtn = knopf(QStringLiteral("Datum ändern"), QStringLiteral("EigDatumSpeedButton"), m_verkauf,
                          QStringLiteral("Kaufdatum im Register Zahlungen ändern"));
    connect(m_eigDatumBtn, &QPushButton::clicked, this, [this] { EigDatumSpeedButtonClick(); });
    vl->addWidget(m_eigDatumBtn);

    auto* saldo = new QGroupBox(QStringLiteral("Saldo"), s);
    auto* sl = new QGridLayout(saldo);
    m_eigKontoLabel = wert(saldo, QStringLiteral("cxLabelEigKonto"));
    m_eigSaldo = wert(saldo, QStringLiteral("cxLabelEigSaldo"));
    QPushButton* k = knopf(QStringLiteral("&K"), QStringLiteral("EKontoauszugBtn"), saldo, QStringLiteral("Kontoauszug, Zahlungsübersicht"));
    k->setFixedWidth(32);
    m_spaeterKnoepfe << k;
    m_sev = wert(saldo, QStringLiteral("cxLabelSEV"));
    // Gets its fixed text at once, unlike the other labels made with wert(), which wait for a
    // value. What can vary from unit to unit is whether it is shown.
    m_sev->setText(QStringLiteral("Sondereigentumsverwaltung!"));
    sl->addWidget(m_eigKontoLabel, 0, 0, 1, 3);
    sl->addWidget(new QLabel(QStringLiteral("Saldo:"), saldo), 1, 0);
    sl->addWidget(m_eigSaldo, 1, 1);
    sl->addWidget(k, 1, 2);
    m_eigMahnPanel = new QGroupBox(QStringLiteral("Mahnung"), saldo);
    m_eigMahnPanel->setObjectName(QStringLiteral("EigMahnPanel"));
    auto* ml = new QHBoxLayout(m_eigMahnPanel);
    m_eigMahnstufe = wert(m_eigMahnPanel, QStringLiteral("cxLabelEigMahnstufe"));
    m_eigGemahnt = wert(m_eigMahnPanel, QStringLiteral("cxLabelEigGemahnt"));
    ml->addWidget(new QLabel(QStringLiteral("Mahnstufe:"), m_eigMahnPanel));
    ml->addWidget(m_eigMahnstufe);
    ml->addWidget(m_eigGemahnt, 1);
    QPushButton* eigM = knopf(QStringLiteral("&M"), QStringLiteral("cxButtonMahnlisteEig"), m_eigMahnPanel, QStringLiteral("Mahnliste"));
    eigM->setFixedWidth(32);
    connect(eigM, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { cxButtonMahnlisteClick(false); }));
    ml->addWidget(eigM);
    sl->addWidget(m_eigMahnPanel, 2, 0, 1, 3);
    sl->addWidget(m_sev, 3, 0, 1, 3);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(m_eigennutzer);
    rechts->addWidget(m_verkauf);
    rechts->addWidget(saldo);
    rechts->addStretch();
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(m_eigAdrNotebook, 2);
    mitte->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(einheit);
    lay->addLayout(mitte);
    lay->addStretch();
    return s;
}

// Builds the owner's payments with the same stack of two pages as on the tenant side. Purchase and
// sale dates, tax data and invoice number are bound to the owner record. The tax rate box and the
// due day are plain widgets and need code of their own for loading and saving.
QWidget* TEStammDlg::eigZahlungen()
{
    auto* s = new QWidget(m_eigNotebook);
    s->setObjectName(QStringLiteral("TabSheetEigZahlungen"));
    m_eigZahlStack = new QStackedWidget(s);
    m_eigZahlStack->setObjectName(QStringLiteral("EigZahlungenNotebook"));
    auto* alle = new QWidget(m_eigZahlStack);
    alle->setObjectName(QStringLiteral("cxTabSheetEigAlleZahlungen"));

    auto* daten = new QGroupBox(alle);
    auto* dg = new QGridLayout(daten);
    m_ezbeginn = datum(daten, m_eigentuemer, QStringLiteral("EZBEGINN"));
    zeile(dg, 0, 0, QStringLiteral("Kauf:"), m_ezbeginn);
    zeile(dg, 0, 2, QStringLiteral("Verkauf:"), datum(daten, m_eigentuemer, QStringLiteral("EZENDE")));
    QCheckBox* gewerblich = jaNein(daten, m_eigentuemer, QStringLiteral("EMWSTAUSW"), QStringLiteral("Gewerblicher Eigentümer"),
                                   QStringLiteral("DBCheckBoxEMWSTAUSW"));
    m_eigMwst = new QComboBox(daten);
    m_eigMwst->setObjectName(QStringLiteral("EigMwstCBox"));
    m_eigMwstHinweis = hinweis(QStringLiteral("MwSt. lt. Register Verwaltung - Haus - Zahlungen"), daten, QStringLiteral("cxLabelEigMwstHinweis"));
    dg->addWidget(gewerblich, 1, 0, 1, 2);
    dg->addWidget(new QLabel(QStringLiteral("Mwst.:"), daten), 1, 2);
    dg->addWidget(m_eigMwst, 1, 3);
    dg->addWidget(m_eigMwstHinweis, 2, 2, 1, 2);
    zeile(dg, 3, 0, QStringLiteral("Ust.-IdNr.:"), text(daten, m_eigentuemer, QStringLiteral("USTID"), 30), 3);
    // The invoice number is kept in two columns: RECHNRSTR holds a free text of up to 20
    // characters and RECHNR the running number. Keeping the number apart lets it be counted up
    // without taking a text to pieces.
    auto* rech = new QHBoxLayout;
    rech->addWidget(text(daten, m_eigentuemer, QStringLiteral("RECHNRSTR"), 20));
    rech->addWidget(new QLabel(QStringLiteral("+ lfd. Nr."), daten));
    rech->addWidget(ganzzahl(daten, m_eigentuemer, QStringLiteral("RECHNR")));
    dg->addWidget(new QLabel(QStringLiteral("Rechn.-Nr:"), daten), 4, 0);
    dg->addLayout(rech, 4, 1, 1, 3);
    zeile(dg, 5, 0, QStringLiteral("Finanzamt:"), text(daten, m_eigentuemer, QStringLiteral("FINANZAMT"), 40), 3);
    zeile(dg, 6, 0, QStringLiteral("St.nr:"), text(daten, m_eigentuemer, QStringLiteral("STEUERNUMMER"), 20), 3);

    auto* marken = new QGroupBox(alle);
    auto* mg = new QVBoxLayout(marken);
    m_eigLast = jaNein(marken, m_eigentuemer, QStringLiteral("ELASTJA"), QStringLiteral("Lastschriftermächtigung"), QStringLiteral("DBCheckBox4"));
    m_eigDauer = jaNein(marken, m_eigentuemer, QStringLiteral("DAUERAUFTRAG"), QStringLiteral("Hausgeld wird per Dauerauftrag bezahlt"),
                        QStringLiteral("DBCheckBox7"));
    m_eigNwg = jaNein(marken, m_eigentuemer, QStringLiteral("ENWG"), QStringLiteral("Nutzerwechselgebühr darf umgelegt werden"),
                      QStringLiteral("DBCheckBoxENWG"));
    mg->addWidget(m_eigLast);
    mg->addWidget(jaNein(marken, m_eigentuemer, QStringLiteral("EMAHNSPERRE"), QStringLiteral("Mahnsperre"), QStringLiteral("DBCheckBoxEMahnsperre")));
    mg->addWidget(m_eigDauer);
    mg->addWidget(m_eigNwg);
    auto* tag = new QHBoxLayout;
    m_eigSolltag = Fensterteile::edit(marken, QStringLiteral("DBEditEigSOLLTAG"), 2);
    m_eigSolltag->setFixedWidth(40);
    tag->addWidget(new QLabel(QStringLiteral("Fällig am:"), marken));
    tag->addWidget(m_eigSolltag);
    tag->addWidget(new QLabel(QStringLiteral(". des Monats"), marken));
    tag->addStretch();
    mg->addLayout(tag);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(daten);
    rechts->addWidget(marken);
    rechts->addStretch();
    auto* al = new QHBoxLayout(alle);
    auto* links = new QVBoxLayout;
    // false makes the rows go into m_eigZ and changes the title and the object names; the layout
    // is the one the tenant page has.
    links->addWidget(zahlungsZeilen(false, alle));
    links->addStretch();
    al->addLayout(links, 1);
    al->addLayout(rechts, 1);

    // Same order as in m_bewZahlStack, with the overview at 0 and the schedule at 1, so one index
    // means the same on both sides.
    m_eigZahlStack->addWidget(alle);
    m_eigZahlStack->addWidget(staffelSeite(false, m_eigZahlStack));
    auto* lay = new QVBoxLayout(s);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->addWidget(m_eigZahlStack);
    return s;
}

// ---- Unit --------------------------------------------------------------------------

QWidget* TEStammDlg::wohnungSeite()
{
    // Builds the unit page with notes, free fields, photos and two pages that hold a single
    // button. m_whgNotebook is set first, since seiteFotos() takes it as parent and later compares
    // its current page with its own.
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("TabSheetWohnung"));
    m_whgNotebook = new QTabWidget(s);
    m_whgNotebook->setObjectName(QStringLiteral("WhgNotebook"));

    auto* notizen = new QWidget(m_whgNotebook);
    notizen->setObjectName(QStringLiteral("TabSheetNotizen"));
    auto* nl = new QVBoxLayout(notizen);
    nl->addWidget(memo(notizen, m_wohnung, QStringLiteral("WNOTIZ")));
    m_whgNotebook->addTab(notizen, QStringLiteral("Notizen"));

    auto* sonstige = new QWidget(m_whgNotebook);
    sonstige->setObjectName(QStringLiteral("TabSheetSonstigeDaten"));
    auto* sg = new QGridLayout(sonstige);
    // Twelve free fields in two blocks of six. For i = 7 the label is called Label55, the column
    // is FRINH8, and the pair sits in row 1, columns 2 and 3. The captions start empty, because
    // these labels hold names the user can change.
    for (int i = 0; i < 12; ++i) {
        m_freiLabel[i] = wert(sonstige, QStringLiteral("Label%1").arg(48 + i));
        // A QLabel has no signal for a double click. With the filter installed its events pass
        // through eventFilter() of the dialog, where the double click described in the tip below
        // can be caught.
        m_freiLabel[i]->installEventFilter(this);
        sg->addWidget(m_freiLabel[i], i % 6, (i / 6) * 2);
        sg->addWidget(text(sonstige, m_wohnung, QStringLiteral("FRINH%1").arg(i + 1), 30), i % 6, (i / 6) * 2 + 1);
    }
    sg->addWidget(hinweis(QStringLiteral("Tip: Doppelklicken Sie auf \ndie Bezeichnung (z.B. Frei)\num die Bezeichnung der \nFelder zu ändern."),
                          sonstige, QStringLiteral("LabelFreiTip")),
                  6, 0, 1, 4);
    sg->setColumnStretch(1, 1);
    sg->setColumnStretch(3, 1);
    sg->setRowStretch(7, 1);
    m_whgNotebook->addTab(sonstige, QStringLiteral("Sonstige Daten"));

    // Describes a page that consists of one button: object name and title of the page, then object
    // name and caption of the button. Title and caption may hold umlauts and are read as UTF-8,
    // the object names as Latin-1.
    struct Knopf {
        const char* seite;
        const char* titel;
        const char* name;
        const char* text;
    };
    m_whgNotebook->addTab(seiteFotos(), QStringLiteral("&Fotos"));
    for (const Knopf& k : {Knopf{"TabSheetGeraete", "Geräte", "GeraeteVerwBtn", "Geräteverwaltung aufrufen"},
                           Knopf{"TabSheetBetreut", "Betreutes Wohnen", "BetreutesWohnenBtn", "Betreutes Wohnen Daten bearbeiten"}}) {
        auto* w = new QWidget(m_whgNotebook);
        w->setObjectName(QString::fromLatin1(k.seite));
        auto* l = new QVBoxLayout(w);
        QPushButton* b = knopf(QString::fromUtf8(k.text), QString::fromLatin1(k.name), w);
        // These buttons join the group begun in the ribbon and, like the others in it, get no
        // click handler at this point.
        m_spaeterKnoepfe << b;
        l->addWidget(b, 0, Qt::AlignLeft);
        l->addStretch();
        m_whgNotebook->addTab(w, QString::fromUtf8(k.titel));
    }
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_whgNotebook);
    return s;
}

// The photos of the unit: opened while the page shows, for the current house and
// the dialog's unit. They are written into the dialog's unit of work and follow
// its "&Speichern" or "&Abbruch" like everything else typed there.
QWidget* TEStammDlg::seiteFotos()
{
    auto* s = new QWidget(m_whgNotebook);
    s->setObjectName(QStringLiteral("TabSheetFotos"));
    // The photos come from a dataset of U1_DM. Without that module the tab still appears, so the
    // order of the tabs doesn't change, but it stays empty and m_fotoseite isn't set.
    if (!U1_DM)
        return s;
    Dataset& fotos = U1_DM->FotosIBDataSet;
    m_fotoseite = new Fotoseite(fotos, {QStringLiteral("Btn"), QStringLiteral("&Entfernen"),
                                        QStringLiteral("Sie haben noch kein Bild mit \"Neu\" hinzugefügt bzw. das Bild ist nicht mehr a.a.Ort."),
                                        false, false, true},
                                [this](Dataset& ds) {
                                    // The callback fills in the columns that link a photo record
                                    // to its place. The ID comes from a database generator, so it
                                    // doesn't depend on the photos already loaded. House and unit
                                    // are read when the callback runs, not when the page is built;
                                    // after moving to another unit the photo belongs to the unit
                                    // then open.
                                    ds.setValue(QStringLiteral("ID"), m_db.genId(QStringLiteral("FOTOS_ID_GEN")));
                                    ds.setValue(QStringLiteral("ONR"), Vars->AktONR);
                                    ds.setValue(QStringLiteral("ENR"), Einheit);
                                },
                                s);
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_fotoseite);
    // Opens the photos when the page comes into view and closes them when it goes out of view. It
    // runs on a change of either notebook. fotos is captured by reference, which stays valid after
    // this method returns, because it refers to the dataset in U1_DM and not to a local object;
    // U1_DM must live as long as the connections.
    auto zeigen = [this, s, &fotos] {
        // Both conditions are needed: the photo tab can be the current one in m_whgNotebook while
        // the tenant or owner page covers it.
        const bool sichtbar = m_whgNotebook->currentWidget() == s && m_pages->currentIndex() == SeiteWohnung;
        if (!sichtbar) {
            // A photo record still being edited is dropped when the page is left, and this has to
            // happen before the dataset is closed. Code that wants to keep such a record must post
            // it before the tab changes.
            if (fotos.isEditing())
                fotos.cancel();
            fotos.close();
            return;
        }
        // Closed first, so a dataset that is still open takes the new statement and parameters.
        // They are set on each showing, because house or unit may have changed since the last time
        // and the dataset doesn't belong to the dialog.
        fotos.close();
        fotos.setSelectSql(QStringLiteral("select * from FOTOS where ONR = :IONR and ENR = :IENR"));
        fotos.setParam(QStringLiteral("IONR"), Vars->AktONR);
        fotos.setParam(QStringLiteral("IENR"), Einheit);
        fotos.open();
        // Must follow open(), since it tells the photo page that the dataset now stands on a fresh
        // result.
        m_fotoseite->neuGeoeffnet();
    };
    // Two signals are needed, one for each level of tabs: switching within the unit page changes
    // just the first notebook, and going to the tenant or owner page just the second.
    connect(m_whgNotebook, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, zeigen));
    connect(m_pages, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, zeigen));
    return s;
}

// Tells the user that the function named by caption isn't available and does nothing else. The
// wording comes from funktionNichtVerfuegbarText(), so callers pass just the caption of the
// function.
void TEStammDlg::spaeter(const QString& caption)
{
    MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
}

}
