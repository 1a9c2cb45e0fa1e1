/*
 * Builds the dialog for the master data of one house: a ribbon of commands above twelve tab pages.
 * The constructor lets aufbauen create the widgets, mostly with one function per page, and then
 * calls verbinden. The page functions keep their widgets in members; plain text editors of house
 * columns also go into m_felder as pairs of column name and editor. The insurance, photo and map
 * pages get their content when their tab is entered, with the house number or address of that
 * moment. The payment grids show datasets of the data module, while the bank account grid has one
 * owned by the dialog.
 */
#include "masterdata/ui/THStammDlg.h"
#include "masterdata/ui/TLiegListDlg.h"
#include "masterdata/ui/Fotoseite.h"
#include "masterdata/ui/Versicherungsliste.h"
#include "core/datamod/TU1_DM.h"
#include "core/CommandRegistry.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/Haeuser.h"
#include "masterdata/HausBankkonten.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kartenansicht.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

namespace {

QLabel* fett(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QLabel* hinweis(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

QPushButton* knopf(const QString& text, const QString& name, QWidget* parent, const QString& tip = {})
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // A push button in a QDialog is auto-default from the start, so Enter in a field could click
    // it. Switching this off keeps Enter from setting off commands such as "Ent&fernen".
    b->setAutoDefault(false);
    if (!tip.isEmpty())
        b->setToolTip(tip);
    return b;
}

// A group of the dialog's ribbon: a caption under a row of buttons.
QGroupBox* ribbonGruppe(const QString& titel, QWidget* parent)
{
    auto* g = new QGroupBox(titel, parent);
    g->setAlignment(Qt::AlignHCenter);
    // aufbauen fetches this layout again through layout() and casts it to QBoxLayout without a
    // check in order to add buttons. It must therefore remain a box layout; a grid here would make
    // those casts undefined behaviour.
    auto* l = new QHBoxLayout(g);
    l->setContentsMargins(4, 2, 4, 2);
    return g;
}

}

// dm supplies the database and the house and administrator datasets, while m_banken is a separate
// dataset, made here on the same database and freed with the dialog. The order in the body
// matters: aufbauen creates the widgets, so verbinden and the size calculation come after it, and
// nothing that touches a page may come before it.
THStammDlg::THStammDlg(TMain_DM& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_db(dm.mainDatabase)
    , m_objekte(dm.ObjekteIBDataset)
    , m_verwalter(dm.VerwalterIBDataSet)
    , m_banken(std::make_unique<Dataset>(dm.mainDatabase, QStringLiteral("HausBankenIBQuery"), HausBankkonten::kSelect))
{
    setObjectName(QStringLiteral("HStammDlg"));
    setWindowTitle(QStringLiteral("Stammdaten Haus"));
    aufbauen();
    verbinden();
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    blattDrucken = [this](int nr, const QString&, const report::ReportBinder& b, bool vorschau) { berichtNummerAusgeben(nr, b, vorschau, this); };
    TVars::ApplySizeRules(this, QSize(934, 720));
    // The minimum width hint depends on the finished pages and on the tab bar, which has no scroll
    // buttons, so it is useful only after aufbauen. The larger value wins: a hint of 1010 gives
    // 1010 x 720, a hint of 880 leaves 934 x 720.
    resize(std::max(934, minimumSizeHint().width()), 720);
    TVars::ApplyVistaLook(this);
}

// Defined here because the unique_ptr in m_banken can delete its Dataset only where that type is
// complete, and core/db/Dataset.h is included above.
THStammDlg::~THStammDlg() = default;

// Builds from the top down: ribbon, pages, then the layout that joins them. m_pages has to exist
// before the first page function runs, because the pages take it as parent and seiteFotos also
// connects to its signal. The order of the addTab calls is the order of the tabs. The tab handlers
// here and in seiteFotos compare page widgets, not tab numbers, so moving a tab does not break
// them.
void THStammDlg::aufbauen()
{
    // Ribbon "Bearbeiten".
    auto* ribbon = new QTabWidget(this);
    ribbon->setObjectName(QStringLiteral("dxRibbon1"));
    auto* bearbeiten = new QWidget(ribbon);
    auto* gruppen = new QHBoxLayout(bearbeiten);
    gruppen->setContentsMargins(2, 2, 2, 2);
    QGroupBox* funktion = ribbonGruppe(QStringLiteral("Funktion"), bearbeiten);
    m_ok = Fensterteile::barButton(static_cast<QBoxLayout*>(funktion->layout()), this, QStringLiteral("OKBtn"),
                                   QStringLiteral("&Speichern"), QKeySequence(QStringLiteral("Ctrl+S")));
    m_abbruch = Fensterteile::barButton(static_cast<QBoxLayout*>(funktion->layout()), this, QStringLiteral("CancelBtn"),
                                        QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_drucken = Fensterteile::barButton(static_cast<QBoxLayout*>(funktion->layout()), this, QStringLiteral("DruckenBtn"),
                                        QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    m_drucken->setToolTip(QStringLiteral("Liste drucken"));
    QGroupBox* info = ribbonGruppe(QStringLiteral("Informationen"), bearbeiten);
    struct Info {
        const char* name;
        const char* text;
        const char* taste;
        const char* tip;
    };
    // One entry per button. In a button text a double ampersand shows as one and a single
    // ampersand marks the access key, so "Dokumente && &Nachweise" appears as "Dokumente &
    // Nachweise" with N as the key, while the tooltip takes its ampersand as it is. Texts and
    // tooltips are read as UTF-8 because of the umlauts; names and shortcuts are plain ASCII.
    for (const Info& i : {Info{"NachweiseBtn", "Dokumente && &Nachweise", "Ctrl+N", "Dokumente & Nachweise aufrufen"},
                          Info{"TermineBtn", "&Termine", "Ctrl+T", ""},
                          Info{"KontakteBtn", "&Kontakte && Lieferanten", "Ctrl+K", "Zugeordnete Kontakte/Lieferanten aufrufen"},
                          Info{"GeraeteBtn", "&Geräteverwaltung", "Ctrl+G", ""}}) {
        QPushButton* b = Fensterteile::barButton(static_cast<QBoxLayout*>(info->layout()), this, QString::fromLatin1(i.name),
                                                 QString::fromUtf8(i.text), QKeySequence(QString::fromLatin1(i.taste)));
        b->setToolTip(QString::fromUtf8(i.tip));
        // The object name is all that informationen receives to tell the four buttons apart, so
        // the names in the table above are keys and not mere labels. b is captured by value, since
        // the variable ends with each pass of the loop.
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this, b] { informationen(b->objectName()); }));
    }
    QGroupBox* hilfe = ribbonGruppe(QStringLiteral("Hilfe"), bearbeiten);
    m_hilfe = Fensterteile::barButton(static_cast<QBoxLayout*>(hilfe->layout()), this, QStringLiteral("HelpBtn"),
                                      QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    gruppen->addWidget(funktion);
    gruppen->addWidget(info);
    gruppen->addWidget(hilfe);
    gruppen->addStretch();
    ribbon->addTab(bearbeiten, QStringLiteral("Bearbeiten"));
    ribbon->setFixedHeight(ribbon->sizeHint().height());

    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("cxPageControl1"));
    // All twelve tabs stay in sight; the window grows to them where the font needs it.
    m_pages->setUsesScrollButtons(false);
    m_pages->tabBar()->setElideMode(Qt::ElideNone);
    m_pages->addTab(seiteHaus(), QStringLiteral("Haus"));
    m_pages->addTab(seiteBankkonten(), QStringLiteral("Bankkonten"));
    m_pages->addTab(seiteZahlungen(), QStringLiteral("Zahlungen"));
    m_pages->addTab(seiteHeizung(), QStringLiteral("Heizung"));
    m_pages->addTab(seiteVerwalter(), QStringLiteral("Verwalter && Vergütung"));
    m_pages->addTab(seiteHausmeister(), QStringLiteral("Hausmeister && Technik"));
    // Insurances, advisory board, photos and map have windows of their own, still to come.
    {
        // the contracts of the dialog's house, each change stored at once
        auto* w = new QWidget(m_pages);
        w->setObjectName(QStringLiteral("cxTabSheetVersicherungen"));
        // The list receives a function instead of a number. This code runs in the constructor, and
        // a plain value would freeze HausNr as it is at that time; the function reads the member
        // whenever the list asks.
        m_versicherungen = new Versicherungsliste(m_db, [this] { return HausNr; }, false, w);
        auto* vl = new QVBoxLayout(w);
        auto* leiste = new QHBoxLayout;
        leiste->addWidget(new QLabel(QStringLiteral("Versicherung:"), w));
        leiste->addLayout(m_versicherungen->leiste());
        leiste->addStretch();
        vl->addLayout(leiste);
        vl->addWidget(m_versicherungen, 1);
        m_pages->addTab(w, QStringLiteral("Versicherungen"));
        // currentChanged reports each change of tab, so the handler first checks that its own page
        // came up. ListeLaden then runs on every entry, and the list shows the contracts of that
        // moment instead of those from the opening of the dialog.
        connect(m_pages, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, [this, w] {
            if (m_pages->currentWidget() == w)
                m_versicherungen->ListeLaden();
        }));
    }
    m_pages->addTab(seiteBeirat(), QStringLiteral("VBR"));
    m_pages->addTab(seiteSonstiges(), QStringLiteral("Sonstiges"));
    m_pages->addTab(seiteNotizen(), QStringLiteral("Notizen"));
    m_pages->addTab(seiteFotos(), QStringLiteral("Fotos"));
    auto* karte = new QWidget(m_pages);
    karte->setObjectName(QStringLiteral("cxTabSheetKarte"));
    auto* kl = new QVBoxLayout(karte);
    m_karte = new Kartenansicht(true, karte);
    kl->addWidget(m_karte);
    m_pages->addTab(karte, QStringLiteral("Karte"));
    // Entering the tab: the house as destination, the administrator's office as start.
    connect(m_pages, &QTabWidget::currentChanged, this, [this, karte](int i) {
        // Street and town of the house are read from the editors, not from the dataset, so an
        // address just typed is used even before it is saved. The four values go by position:
        // street and town of the destination, then street and town of the start.
        if (m_pages->widget(i) == karte)
            m_karte->setAdressen({m_strasse->text().trimmed(), m_ort->text().trimmed(), Vars->VerwStr.trimmed(), Vars->VerwOrt.trimmed()});
    });

    auto* lay = new QVBoxLayout(this);
    lay->addWidget(ribbon);
    lay->addWidget(m_pages, 1);
}

// The photos of the house itself (no unit); each command is committed at once,
// so that the dialog's "&Abbruch" leaves them as they are.
QWidget* THStammDlg::seiteFotos()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetFotos"));
    // Without the data module the page stays empty but still gets its tab. m_fotoseite is not
    // assigned in that case and no handler is connected, so code that uses m_fotoseite has to
    // allow for it.
    if (!U1_DM)
        return s;
    Dataset& fotos = U1_DM->FotosIBDataSet;
    m_fotoseite = new Fotoseite(fotos,
                                {QStringLiteral("BitBtn"), QStringLiteral("&Entfernen"),
                                 QStringLiteral("Sie haben noch kein Bild mit \"Neu\" hinzugefügt bzw. das Bild ist nicht mehr a.a. Ort."), true,
                                 false, true},
                                [this](Dataset& ds) {
                                    // Completes a new photo row: the key comes from the generator
                                    // FOTOS_ID_GEN, and ONR ties the row to the house. ENR is not
                                    // set here, because the select of this page takes only rows
                                    // whose ENR is null; with a unit number the photo would be
                                    // gone from the page at the next entry.
                                    ds.setValue(QStringLiteral("ID"), m_db.genId(QStringLiteral("FOTOS_ID_GEN")));
                                    ds.setValue(QStringLiteral("ONR"), HausNr);
                                },
                                s);
    m_fotoseite->gespeichert = [this] { m_db.commitRetaining(); };
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_fotoseite, 1);
    lay->addWidget(new QLabel(QStringLiteral("Hinweis: In Dokumente & Nachweise (Schalter oben) können Sie dem Objekt beliebige andere "
                                             "Dokumente (z.B. eingescannte Pläne) zuordnen."),
                              s));
    connect(m_pages, &QTabWidget::currentChanged, this, Fensterteile::geschuetzt(this, [this, s, &fotos] {
        if (m_pages->currentWidget() != s)
            return;
        // The dataset belongs to U1_DM, not to this dialog, so its select and parameter are set
        // anew on every entry. The order counts: close, then the SQL text, then the parameter
        // which that text defines, then open. neuGeoeffnet comes last, once the rows of the
        // current house are there. The handler refers to the module's own dataset, so U1_DM must
        // outlive the dialog.
        fotos.close();
        fotos.setSelectSql(QStringLiteral("select * from FOTOS where ONR = :IONR and ENR is null"));
        fotos.setParam(QStringLiteral("IONR"), HausNr);
        fotos.open();
        m_fotoseite->neuGeoeffnet();
    }));
    return s;
}

QWidget* THStammDlg::seiteHaus()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetHaus"));
    // Makes an editor and registers it under its column: OBEZ with 27 characters becomes
    // cxDBTextEditOBEZ and the pair (OBEZ, editor) in m_felder. Inputs of other kinds on this
    // page, such as the combo box, the dates and the number fields, are not in that list and are
    // reached through their own members. The editors start as children of the page; adding them to
    // the layout of a group box moves them into that box.
    auto feld = [this, s](const QString& spalte, int laenge) {
        QLineEdit* e = Fensterteile::edit(s, QStringLiteral("cxDBTextEdit") + spalte, laenge);
        m_felder << qMakePair(spalte, e);
        return e;
    };

    auto* adresse = new QGroupBox(s);
    auto* ag = new QGridLayout(adresse);
    m_objektart = new QComboBox(adresse);
    m_objektart->setObjectName(QStringLiteral("cxDBComboBoxArt"));
    // lineEdit() is null as long as a combo box is not editable, so this line must precede the
    // calls below that use it. NoInsert keeps a typed text in the field without adding it to the
    // list when Enter is pressed.
    m_objektart->setEditable(true);
    m_objektart->setInsertPolicy(QComboBox::NoInsert);
    m_objektart->lineEdit()->setMaxLength(20);
    m_objektart->installEventFilter(this);
    m_objektart->lineEdit()->installEventFilter(this);
    m_bezeichnung = feld(QStringLiteral("OBEZ"), 27);
    m_strasse = feld(QStringLiteral("OSTRASSE"), 30);
    m_ort = feld(QStringLiteral("OPLZORT"), 30);
    int r = 0;
    // The casts give the pairs one common type, which the initializer list requires. r rises only
    // in the second addWidget, so label and field share a row: "Straße:" and m_strasse both land
    // in row 2.
    for (const auto& [text, w] : {qMakePair(QStringLiteral("Objektart:"), static_cast<QWidget*>(m_objektart)),
                                  qMakePair(QStringLiteral("Bezeichnung:"), static_cast<QWidget*>(m_bezeichnung)),
                                  qMakePair(QStringLiteral("Straße:"), static_cast<QWidget*>(m_strasse)),
                                  qMakePair(QStringLiteral("PLZ Ort:"), static_cast<QWidget*>(m_ort))}) {
        ag->addWidget(Fensterteile::label(adresse, text, w), r, 0);
        ag->addWidget(w, r++, 1);
    }
    ag->setColumnMinimumWidth(1, 280);

    auto* artBox = new QGroupBox(QStringLiteral("Verwaltungsart"), s);
    auto* artLay = new QVBoxLayout(artBox);
    auto* artGruppe = new QButtonGroup(this);
    const char* artNamen[3] = {"cxRadioButtonMiet", "cxRadioButtonWEG", "cxRadioButtonMietWEG"};
    const QString artTexte[3] = {QStringLiteral(" &Mietverwaltung"), QStringLiteral("&WEG-Verwaltung"), QStringLiteral("Miet- && WEG-Verwaltung")};
    for (int i = 0; i < 3; ++i) {
        m_art[i] = new QRadioButton(artTexte[i], artBox);
        m_art[i]->setObjectName(QString::fromLatin1(artNamen[i]));
        // The id in the group equals the index in m_art: 0 for Miet, 1 for WEG, 2 for both. A new
        // kind of management must keep names, texts and ids in the same order.
        artGruppe->addButton(m_art[i], i);
        artLay->addWidget(m_art[i]);
    }

    m_eigentuemer = new QLabel(s);
    m_eigentuemer->setObjectName(QStringLiteral("cxLabelEigentuemer"));
    m_eigentuemerBtn = knopf(QStringLiteral("&E"), QStringLiteral("cxButtonEigentuemer"), s, QStringLiteral("Hauseigentümer"));
    m_eigentuemerBtn->setFixedWidth(32);
    m_briefBtn = knopf(QStringLiteral("Brief an Eigentümer"), QStringLiteral("cxButtonBriefEigentuemer"), s);
    auto* eigZeile = new QHBoxLayout;
    eigZeile->addWidget(m_eigentuemerBtn);
    eigZeile->addWidget(m_eigentuemer, 1);
    eigZeile->addWidget(m_briefBtn);

    // Box and date fields are passed as references to the member pointers, so one call creates the
    // widgets and stores them in the members. The fields are children of the box, so hiding or
    // disabling the box takes them along.
    auto zeitraum = [s](QGroupBox*& box, Datumsfeld*& von, Datumsfeld*& bis, const QString& name, const QString& titel) {
        box = new QGroupBox(titel, s);
        box->setObjectName(name);
        von = new Datumsfeld(box);
        bis = new Datumsfeld(box);
        auto* l = new QHBoxLayout(box);
        l->addWidget(Fensterteile::label(box, QStringLiteral("Vom:"), von));
        l->addWidget(von);
        l->addSpacing(12);
        l->addWidget(Fensterteile::label(box, QStringLiteral("Bis zum:"), bis));
        l->addWidget(bis);
        l->addStretch();
    };
    zeitraum(m_bkBox, m_bkVon, m_bkBis, QStringLiteral("cxGroupBoxBK"), Haeuser::zeitraumTitel(0));
    zeitraum(m_hkBox, m_hkVon, m_hkBis, QStringLiteral("cxGroupBoxHK"), QStringLiteral("Heizkosten-Abrechnungszeitraum:"));
    m_bkVon->setObjectName(QStringLiteral("cxDBDateEditBKVON"));
    m_bkBis->setObjectName(QStringLiteral("cxDBDateEditBKBIS"));
    m_hkVon->setObjectName(QStringLiteral("cxDBDateEditHKVON"));
    m_hkBis->setObjectName(QStringLiteral("cxDBDateEditHKBIS"));
    m_wieBK = knopf(QStringLiteral("&Wie BK"), QStringLiteral("cxButtonWieBK"), m_hkBox);
    // The box layout holds label 0, start date 1, spacing 2, label 3, end date 4 and stretch 5.
    // Inserting at 5 puts the button right after the end date and moves the stretch to 6. If
    // zeitraum gains or loses an item, this index must follow; the cast relies on the QHBoxLayout
    // made there.
    static_cast<QHBoxLayout*>(m_hkBox->layout())->insertWidget(5, m_wieBK);
    for (QWidget* d : {static_cast<QWidget*>(m_bkVon), static_cast<QWidget*>(m_bkBis), static_cast<QWidget*>(m_hkVon),
                       static_cast<QWidget*>(m_hkBis)})
        d->installEventFilter(this);
    m_neuesWJ = knopf(QStringLiteral("Neues Wirtschaftsjahr"), QStringLiteral("cxButtonNeuesWJ"), s,
                      QStringLiteral("BK- und HK-Zeitraum um 1 Jahr erhöhen, alte Anteile und Zählerstände speichern"));

    auto* weitere = new QGroupBox(s);
    auto* wg = new QGridLayout(weitere);
    m_huwert = new TNumberEdit(weitere);
    m_huwert->setObjectName(QStringLiteral("cxDBSpinEditHUWERT"));
    m_huwert->setDisplayFormat(QStringLiteral("0.##"));
    m_huwert->setFixedWidth(80);
    wg->addWidget(Fensterteile::label(weitere, QStringLiteral("Gewerblicher Anteil am Haus:"), m_huwert), 0, 0);
    auto* anteil = new QHBoxLayout;
    anteil->addWidget(m_huwert);
    anteil->addWidget(new QLabel(QStringLiteral("%"), weitere));
    anteil->addStretch();
    wg->addLayout(anteil, 0, 1);
    QLineEdit* rechStr = feld(QStringLiteral("RECHNRSTR"), 20);
    rechStr->setFixedWidth(160);
    m_rechNr = new TNumberEdit(weitere);
    m_rechNr->setObjectName(QStringLiteral("cxDBTextEditRECHNR"));
    m_rechNr->setEntryRequired(TNumberEditType::longintvalue);
    m_rechNr->setFixedWidth(90);
    auto* rech = new QHBoxLayout;
    rech->addWidget(rechStr);
    rech->addWidget(new QLabel(QStringLiteral("+ letzte fortlaufende Nr."), weitere));
    rech->addWidget(m_rechNr);
    rech->addWidget(new QLabel(QStringLiteral("(wird autom. erhöht)"), weitere));
    rech->addStretch();
    wg->addWidget(Fensterteile::label(weitere, QStringLiteral("Rechn.-Nr:"), rechStr), 1, 0);
    wg->addLayout(rech, 1, 1);
    int w = 2;
    for (const auto& [text, spalte, laenge] : {std::tuple{QStringLiteral("Steuer-Nr.:"), QStringLiteral("STEUERNUMMER"), 20},
                                               std::tuple{QStringLiteral("Finanzamt:"), QStringLiteral("FINANZAMT"), 40},
                                               std::tuple{QStringLiteral("Ust.-IdNr.:"), QStringLiteral("USTID"), 30}}) {
        QLineEdit* e = feld(spalte, laenge);
        e->setMaximumWidth(400);
        wg->addWidget(Fensterteile::label(weitere, text, e), w, 0);
        wg->addWidget(e, w++, 1);
    }
    wg->setColumnStretch(1, 1);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(artBox);
    rechts->addWidget(m_neuesWJ);
    rechts->addStretch();
    auto* oben = new QHBoxLayout;
    oben->addWidget(adresse, 3);
    oben->addLayout(rechts, 1);
    auto* lay = new QVBoxLayout(s);
    lay->addLayout(oben);
    lay->addLayout(eigZeile);
    lay->addWidget(m_bkBox);
    lay->addWidget(m_hkBox);
    lay->addWidget(weitere);
    lay->addStretch();
    return s;
}

QWidget* THStammDlg::seiteBankkonten()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetBankkonten"));
    m_bankGrid = Fensterteile::grid(s, QStringLiteral("cxGridBankkonten"), *m_banken);
    m_bankGrid->setMinimumHeight(140);
    m_bankHinzu = knopf(QStringLiteral("Hin&zufügen"), QStringLiteral("cxButtonBankHinzu"), s);
    m_bankEntfernen = knopf(QStringLiteral("Ent&fernen"), QStringLiteral("cxButtonBankEntfernen"), s);
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(m_bankHinzu);
    knoepfe->addWidget(m_bankEntfernen);
    knoepfe->addStretch();
    auto* gridZeile = new QHBoxLayout;
    gridZeile->addWidget(m_bankGrid, 1);
    gridZeile->addLayout(knoepfe);

    m_bank1 = new QComboBox(s);
    m_bank1->setObjectName(QStringLiteral("cxComboBoxBank1"));
    m_bank2 = new QComboBox(s);
    m_bank2->setObjectName(QStringLiteral("cxComboBoxBank2"));
    for (QComboBox* c : {m_bank1, m_bank2}) {
        c->setMinimumWidth(420);
        c->installEventFilter(this);
    }
    m_bank1Titel = new QLabel(Haeuser::ersteBankTitel(0), s);
    m_bank2Titel = new QLabel(Haeuser::kZweiteBankTitel, s);
    auto* sepa = new QGridLayout;
    QLineEdit* ci = Fensterteile::edit(s, QStringLiteral("cxDBTextEditSEPA_CI"), 18);
    QLineEdit* mandat = Fensterteile::edit(s, QStringLiteral("cxDBTextEditSEPA_MANDAT_STD"), 35);
    // The feld helper is local to seiteHaus, so these two editors are registered by hand. Without
    // the entry in m_felder they would show on the page but be missing wherever that list is
    // worked through. The lengths fit SEPA: 18 characters for a German creditor identifier, at
    // most 35 for a mandate reference.
    m_felder << qMakePair(QStringLiteral("SEPA_CI"), ci) << qMakePair(QStringLiteral("SEPA_MANDAT_STD"), mandat);
    sepa->addWidget(Fensterteile::label(s, QStringLiteral("Gläubiger-Identifikationsnr.:"), ci), 0, 0);
    sepa->addWidget(ci, 0, 1);
    sepa->addWidget(Fensterteile::label(s, QStringLiteral("Muster SEPA-Lastschrift Referenznr.:"), mandat), 1, 0);
    sepa->addWidget(mandat, 1, 1);
    ci->setMinimumWidth(200);
    mandat->setMinimumWidth(320);
    sepa->setColumnStretch(2, 1);
    m_ruecklagenHinweis = hinweis(
        QStringLiteral("Hinweis: Bitte ordnen Sie hier keine Bestandskonten zu, die die Rücklagen betreffen, z.B. Festgeld-Konten "
                       "oder Sparbücher. Diese Konten legen Sie unter Register Verwaltung - Konten - Rücklagekonten (oder in der "
                       "alten Oberfläche: Menü Haus -> Kontenrahmen -> Rücklagekonten) an."),
        s);
    m_ruecklagenHinweis->setObjectName(QStringLiteral("cxLabelRuecklagenHinweis"));

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(fett(QStringLiteral("Zugeordnete Bankkonten:"), s));
    lay->addLayout(gridZeile);
    lay->addWidget(m_ruecklagenHinweis);
    lay->addSpacing(8);
    lay->addWidget(m_bank1Titel);
    lay->addWidget(m_bank1, 0, Qt::AlignLeft);
    lay->addWidget(m_bank2Titel);
    lay->addWidget(m_bank2, 0, Qt::AlignLeft);
    lay->addSpacing(8);
    lay->addLayout(sepa);
    lay->addStretch();
    return s;
}

// Puts two payment grids one above the other, tenants at the top and owners below, both fed by
// datasets of the data module. Tenant rows have buttons for new, edit and delete, owner rows only
// for edit. Grids and buttons are children of their group box, so showing or hiding a box takes
// its contents along. m_vzHinweis belongs to the page instead, so hiding the tenant box leaves it
// in sight unless it is hidden as well.
QWidget* THStammDlg::seiteZahlungen()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetZahlungen"));
    m_bewohnerBox = new QGroupBox(QStringLiteral("Bewohner: Miete, Betriebs- und Heizkostenvorauszahlungen"), s);
    m_bewohnerGrid = Fensterteile::grid(m_bewohnerBox, QStringLiteral("cxGridBewohnerVZ"), m_dm.VorauszIBDataSet);
    m_vzNeu = knopf(QStringLiteral("&Neu"), QStringLiteral("cxButtonVZNeu"), m_bewohnerBox);
    m_vzBearbeiten = knopf(QStringLiteral("&Bearbeiten"), QStringLiteral("cxButtonVZBearbeiten"), m_bewohnerBox);
    m_vzLoeschen = knopf(QStringLiteral("&Löschen"), QStringLiteral("cxButtonVZLoeschen"), m_bewohnerBox);
    auto* bk = new QVBoxLayout;
    bk->addWidget(m_vzNeu);
    bk->addWidget(m_vzBearbeiten);
    bk->addWidget(m_vzLoeschen);
    bk->addStretch();
    auto* bl = new QHBoxLayout(m_bewohnerBox);
    bl->addWidget(m_bewohnerGrid, 1);
    bl->addLayout(bk);

    m_vzHinweis = hinweis(QStringLiteral("Wichtiger Hinweis: Legen Sie alle benötigten Zahlungsarten der Bewohner an, bevor Sie mit "
                                         "der Buchhaltung beginnen. Eine nachträgliche Änderung der Zahlungsarten, wenn bereits "
                                         "Buchungen vorhanden sind, ist nicht mehr möglich."),
                          s);
    m_vzHinweis->setObjectName(QStringLiteral("cxLabelVZHinweis"));

    m_eigentuemerBox = new QGroupBox(QStringLiteral("Eigentümer: Hausgeldzahlungen"), s);
    m_eigentuemerGrid = Fensterteile::grid(m_eigentuemerBox, QStringLiteral("cxGridEigentuemerVZ"), m_dm.EVorauszIBDataSet);
    m_evzBearbeiten = knopf(QStringLiteral("&Bearbeiten"), QStringLiteral("cxButtonEVZBearbeiten"), m_eigentuemerBox);
    auto* ek = new QVBoxLayout;
    ek->addWidget(m_evzBearbeiten);
    ek->addStretch();
    auto* el = new QHBoxLayout(m_eigentuemerBox);
    el->addWidget(m_eigentuemerGrid, 1);
    el->addLayout(ek);

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_bewohnerBox, 1);
    lay->addWidget(m_vzHinweis);
    lay->addWidget(m_eigentuemerBox, 1);
    return s;
}

QWidget* THStammDlg::seiteHeizung()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetHeizung"));
    m_heizEigen = new QRadioButton(QStringLiteral(" Heizkostenabrechnung mit Domvira durchführen"), s);
    m_heizEigen->setObjectName(QStringLiteral("cxRadioButtonHeizEigen"));
    m_heizExtern = new QRadioButton(QStringLiteral(" Heizkostenabrechnung über Fremdabrechner (ISTA, Brunata, Techem...)"), s);
    m_heizExtern->setObjectName(QStringLiteral("cxRadioButtonHeizExtern"));
    // Who does the billing and the kind of supply are two independent questions, so each has its
    // own button group: a choice in one leaves the other as it is.
    auto* wer = new QButtonGroup(this);
    wer->addButton(m_heizEigen);
    wer->addButton(m_heizExtern);

    auto* eigen = new QGroupBox(s);
    m_versorgungGitter = new QGridLayout(eigen);
    m_mitTank = new QRadioButton(QStringLiteral("Brennstoffart:"), eigen);
    m_mitTank->setObjectName(QStringLiteral("cxRadioButtonMitTank"));
    m_ohneTank = new QRadioButton(QStringLiteral("Brennstoffart"), eigen);
    m_ohneTank->setObjectName(QStringLiteral("cxRadioButtonOhneTank"));
    m_fernwaerme = new QRadioButton(QStringLiteral("Fernwärme"), eigen);
    m_fernwaerme->setObjectName(QStringLiteral("cxRadioButtonFernwaerme"));
    auto* versorgung = new QButtonGroup(this);
    versorgung->addButton(m_mitTank);
    versorgung->addButton(m_ohneTank);
    versorgung->addButton(m_fernwaerme);
    m_brennstoff = new QComboBox(eigen);
    m_brennstoff->setObjectName(QStringLiteral("cxComboBoxBrennstoff"));
    m_brennstoff->addItems(Haeuser::brennstoffe());
    m_brennstoff->setMinimumWidth(160);
    m_brennstoff->installEventFilter(this);
    m_einheit = new QComboBox(eigen);
    m_einheit->setObjectName(QStringLiteral("cxComboBoxEinheit"));
    m_einheit->setEditable(true);
    m_einheit->setInsertPolicy(QComboBox::NoInsert);
    m_einheit->lineEdit()->setMaxLength(10);
    m_einheit->addItems(Haeuser::heizEinheiten());
    m_einheit->setMinimumWidth(110);
    m_einheit->installEventFilter(this);
    m_einheit->lineEdit()->installEventFilter(this);
    QLabel* e1 = new QLabel(QStringLiteral(" Mit Tank und Anfangs-/Endbestand"), eigen);
    QLabel* e2 = new QLabel(QStringLiteral(" Ohne Tank (kein Anfangs-/Endbestand)"), eigen);
    QLabel* e3 = new QLabel(QStringLiteral(" Fernwärme = Kein Tank und Anfangsbestand."), eigen);
    m_versorgungGitter->addWidget(m_mitTank, 0, 0);
    m_versorgungGitter->addWidget(e1, 0, 2);
    m_versorgungGitter->addWidget(m_ohneTank, 1, 0);
    m_versorgungGitter->addWidget(e2, 1, 2);
    m_versorgungGitter->addWidget(m_fernwaerme, 2, 0);
    m_versorgungGitter->addWidget(e3, 2, 2);
    // There is one combo box for the fuel, though both the option with a tank and the one without
    // speak of a fuel type. It is placed in column 1 of row 0; that column stays free in rows 1
    // and 2, and the grid is kept in m_versorgungGitter.
    m_versorgungGitter->addWidget(m_brennstoff, 0, 1);
    QLabel* einheitLabel = Fensterteile::label(eigen, QStringLiteral("Einheit:"), m_einheit);
    auto* einheitZeile = new QHBoxLayout;
    einheitZeile->addWidget(einheitLabel);
    einheitZeile->addWidget(m_einheit);
    einheitZeile->addStretch();
    m_versorgungGitter->addLayout(einheitZeile, 3, 0, 1, 3);
    QLabel* h = new QLabel(QStringLiteral(" Stellen Sie im Register Abrechnungen - Heizkosten das Brennstoffkostenkonto \n"
                                          " und unter Register Verwaltung - Konten - Konten die Zusatzkostenkonten für\n"
                                          " Heizung und Warmwasser ein."),
                           eigen);
    m_versorgungGitter->addWidget(h, 4, 0, 1, 3);
    m_versorgungGitter->setColumnStretch(2, 1);

    auto* fremd = new QGroupBox(s);
    auto* fl = new QGridLayout(fremd);
    m_extBrennstoff = new QComboBox(fremd);
    m_extBrennstoff->setObjectName(QStringLiteral("cxComboBoxExtBrennstoff"));
    // The text is what the user sees, the code goes along as item data. Entries should be found
    // through that data and not through their position, so that the order in externeBrennstoffe
    // stays free to change.
    for (const Haeuser::ExterneBrennstoffart& b : Haeuser::externeBrennstoffe())
        m_extBrennstoff->addItem(b.text, b.code);
    // Adding the first item to an empty combo box selects it. Index -1 takes that back, so a house
    // without a fuel type does not seem to have the first one; currentData() is then an invalid
    // QVariant.
    m_extBrennstoff->setCurrentIndex(-1);
    m_extBrennstoff->setMinimumWidth(240);
    QLabel* extLabel = Fensterteile::label(fremd, QStringLiteral("Brennstoffart:"), m_extBrennstoff);
    QLabel* extHinweis = new QLabel(QStringLiteral(" Für den Datenaustausch mit dem Fremdabrechner (DVEXIM-Modul) stellen Sie unter\n"
                                                   "Register Verwaltung - Konten - Konten die Kostenkonten für  Heizung und \n"
                                                   " Warmwasser ein."),
                                    fremd);
    QPushButton* dvexim = knopf(QStringLiteral(" Info zum DVEXIM-Modul"), QStringLiteral("cxButtonDVEXIM"), fremd);
    connect(dvexim, &QPushButton::clicked, this, [] { showHelp(323); });
    fl->addWidget(extLabel, 0, 0);
    fl->addWidget(m_extBrennstoff, 0, 1);
    fl->addWidget(extHinweis, 1, 0, 1, 3);
    fl->addWidget(dvexim, 2, 0, 1, 2, Qt::AlignLeft);
    fl->setColumnStretch(2, 1);

    // The two lists hold the widgets of each way of billing, including labels and hints, but not
    // m_heizEigen and m_heizExtern, which choose between the two. A widget added to either box
    // counts as part of its half only if it is entered here too.
    m_eigeneHeizung = {m_mitTank, m_ohneTank, m_fernwaerme, m_brennstoff, einheitLabel, m_einheit, e1, e2, e3, h};
    m_fremdeHeizung = {extLabel, m_extBrennstoff, extHinweis, dvexim};

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_heizEigen);
    lay->addWidget(new QLabel(QStringLiteral("      (§9 Heizkostenverordnung oder prozentuale Verteilung)"), s));
    lay->addWidget(eigen);
    lay->addSpacing(8);
    lay->addWidget(m_heizExtern);
    lay->addWidget(fremd);
    lay->addStretch();
    return s;
}

QWidget* THStammDlg::seiteVerwalter()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetVerwalter"));
    m_verwalterBox = new QGroupBox(QStringLiteral("Zugeordneter Verwalter: "), s);
    m_verwalterBox->setObjectName(QStringLiteral("cxGroupBoxVerwalter"));
    auto* vg = new QGridLayout(m_verwalterBox);
    struct Zeile {
        const char* text;
        const char* spalte;
        int zeile, spalteNr;
    };
    // spalteNr is the grid column of the label, and the editor goes one to the right: "Fax:" with
    // row 1 and column 2 gets its label at (1, 2) and its editor at (1, 3).
    for (const Zeile& z : {Zeile{"Name:", "VERWNAME", 0, 0}, Zeile{"Firma:", "VERWFIRMA", 1, 0}, Zeile{"Tel. :", "VERWTEL", 0, 2},
                           Zeile{"Fax:", "VERWFAX", 1, 2}, Zeile{"Mobil:", "VERWMOB", 2, 2}, Zeile{"E-Mail:", "VERWMAIL", 2, 0}}) {
        QLineEdit* e = Fensterteile::edit(m_verwalterBox, QStringLiteral("cxDBLabel") + QString::fromLatin1(z.spalte));
        e->setReadOnly(true);
        // Kept apart from m_felder, because these columns describe the assigned administrator and
        // are only displayed here, whereas m_felder holds the editable columns of the house.
        m_verwalterFelder << qMakePair(QString::fromLatin1(z.spalte), e);
        vg->addWidget(Fensterteile::label(m_verwalterBox, QString::fromUtf8(z.text), e), z.zeile, z.spalteNr);
        vg->addWidget(e, z.zeile, z.spalteNr + 1);
    }
    QPushButton* bearbeiten = knopf(QStringLiteral("Bearbeiten"), QStringLiteral("cxButtonVerwalterBearbeiten"), m_verwalterBox,
                                    QStringLiteral("Verwalterdaten dieses Objekts bearbeiten"));
    QPushButton* neu = m_verwalterNeu = knopf(QStringLiteral("Neu zuordnen"), QStringLiteral("cxButtonVerwalterNeu"), m_verwalterBox,
                             QStringLiteral("Dieses Objekt einem anderen Verwalter zuordnen"));
    connect(bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { verwalterBearbeiten(); }));
    connect(neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { verwalterNeuZuordnen(); }));
    auto* vk = new QVBoxLayout;
    vk->addWidget(bearbeiten);
    vk->addWidget(neu);
    vk->addStretch();
    vg->addLayout(vk, 0, 4, 3, 1);
    vg->setColumnStretch(1, 1);
    vg->setColumnStretch(3, 1);

    // The fee positions of the house; their percentage boxes follow the tenant payment kinds.
    m_vergBox = new QGroupBox(QStringLiteral("Verwaltervergütung für Objekt automatisch berechnen:"), s);
    m_vergBox->setObjectName(QStringLiteral("cxGroupBoxVerwVerg"));
    auto* prozente = new QGroupBox(QStringLiteral("Prozente berechnen aus Zahlungen des Mieters:"), m_vergBox);
    prozente->setObjectName(QStringLiteral("cxGroupBoxProzente"));
    auto* pg = new QGridLayout(prozente);
    // Fills two columns of four: i = 5 makes cxCheckBoxVZ6 in row 1, column 1. Each box is hidden
    // on its own, so showing the surrounding group does not bring up the unused ones; every box
    // needed has to be shown itself.
    for (int i = 0; i < 8; ++i) {
        m_vzBoxen[i] = new QCheckBox(prozente);
        m_vzBoxen[i]->setObjectName(QStringLiteral("cxCheckBoxVZ%1").arg(i + 1));
        m_vzBoxen[i]->hide();
        pg->addWidget(m_vzBoxen[i], i % 4, i / 4);
    }
    prozente->hide();
    verguetungAufbauen(m_vergBox, prozente);

    m_neuHinweisBox = new QGroupBox(QStringLiteral("Verwaltervergütung berechnen"), s);
    m_neuHinweisBox->setObjectName(QStringLiteral("cxGroupBoxNeuHinweis"));
    auto* nl = new QVBoxLayout(m_neuHinweisBox);
    for (const QString& t :
         {QStringLiteral("Sie legen gerade ein neues Objekt an."),
          QStringLiteral("Für die automatische Berechnung der Verwaltervergütung müssen zuerst alle erforderlichen Konten angelegt "
                         "werden."),
          QStringLiteral("Geben Sie in diesem Fenster die Bankkonten und Zahlungen (Vorauszahlungsarten) und alle Daten des "
                         "Objektes ein. Klicken Sie danach auf \"Speichern\"."),
          QStringLiteral("Sie können anschließend einen Kontenrahmen importieren. Unter Verwaltung-Konten legen Sie ein:"),
          QStringLiteral("- Ausgabekonto für die Verwaltervergütung"), QStringLiteral("- Lieferantenkonto für den Verwalter (Zahlungsempfänger)"),
          QStringLiteral("an. Anschließend klicken Sie im Register Verwaltung auf Haus-Daten. Sie können jetzt hier eine oder "
                         "mehrere Positionen zur automatischen "),
          QStringLiteral("Berechnung der Verwaltervergütung definieren. Unter Register-Buchhaltung-Verwaltervergütung erfolgt die "
                         "automatische Sollstellung.")})
        nl->addWidget(hinweis(t, m_neuHinweisBox));
    nl->addStretch();
    // The notice shares the page with m_vergBox, both with stretch 1. A hidden widget takes no
    // room in a layout, so when the notice for a new house is shown in place of the fee box, it
    // fills the same area.
    m_neuHinweisBox->hide();

    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_verwalterBox);
    lay->addWidget(m_vergBox, 1);
    lay->addWidget(m_neuHinweisBox, 1);
    return s;
}

QWidget* THStammDlg::seiteHausmeister()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetHausmeister"));
    auto* hm = new QGroupBox(QStringLiteral("Hausmeister"), s);
    auto* hg = new QGridLayout(hm);
    struct Zeile {
        const char* text;
        const char* spalte;
        int laenge;
    };
    int r = 0;
    for (const Zeile& z : {Zeile{"Name:", "HMNAME", 35}, Zeile{"Firma:", "HMFIRMA", 35}, Zeile{"Str.:", "HMSTR", 35},
                           Zeile{"PLZ Ort:", "HMORT", 35}, Zeile{"Tel. (p):", "HMTEL", 20}, Zeile{"Tel. (d):", "HMTEL2", 20},
                           Zeile{"Mobiltel.:", "HMHANDY", 20}, Zeile{"Fax:", "HMFAX", 20}, Zeile{"E-Mail:", "HMEMAIL", 80}}) {
        QLineEdit* e = Fensterteile::edit(hm, QStringLiteral("cxDBTextEdit") + QString::fromLatin1(z.spalte), z.laenge);
        m_felder << qMakePair(QString::fromLatin1(z.spalte), e);
        hg->addWidget(Fensterteile::label(hm, QString::fromUtf8(z.text), e), r, 0);
        hg->addWidget(e, r++, 1);
    }
    QPushButton* imHaus = knopf(QStringLiteral("&Im Haus"), QStringLiteral("cxButtonImHaus"), hm, QStringLiteral("Anschrift wie Hausanschrift"));
    connect(imHaus, &QPushButton::clicked, this, [this] { ImHausClick(); });
    hg->addWidget(imHaus, 2, 2);
    hg->setColumnMinimumWidth(1, 260);

    auto* technik = new QGroupBox(QStringLiteral("Objekt Betreuer / Technik"), s);
    auto* tg = new QGridLayout(technik);
    // Counts anew for the second grid. The object names depend on it too: "Name:" gets
    // cxLabelBetreuer1 and "E-Mail:" cxLabelBetreuer8. After the loop r is 8, so the two buttons
    // below go into rows 8 and 9.
    r = 0;
    for (const char* text : {"Name:", "Zusatz:", "Anschrift:", "Tel. 1:", "Tel. 2:", "Mobil:", "Fax:", "E-Mail:"}) {
        auto* e = new QLineEdit(technik);
        e->setObjectName(QStringLiteral("cxLabelBetreuer%1").arg(r + 1));
        e->setReadOnly(true);
        // The position in the list links an editor to its meaning: 0 is the name, 3 the first
        // phone number, 7 the e-mail address. A line put in the middle shifts the ones after it.
        // The editors are read-only and not in m_felder, as they show an assigned contact and not
        // text typed in here.
        m_betreuer << e;
        tg->addWidget(new QLabel(QString::fromUtf8(text), technik), r, 0);
        tg->addWidget(e, r++, 1);
    }
    QPushButton* uebernehmen = knopf(QStringLiteral("Aus Kontaktliste übernehmen"), QStringLiteral("cxButtonBetreuerWaehlen"), technik,
                                     QStringLiteral("Aus Kontakt übernehmen"));
    QPushButton* loeschen = knopf(QStringLiteral("Löschen (Zuordnung)"), QStringLiteral("cxButtonBetreuerLoeschen"), technik,
                                  QStringLiteral("Zuordnung entfernen"));
    connect(uebernehmen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { betreuerWaehlen(); }));
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { betreuerLoeschen(); }));
    tg->addWidget(uebernehmen, r++, 1, Qt::AlignLeft);
    tg->addWidget(loeschen, r, 1, Qt::AlignLeft);
    tg->setColumnMinimumWidth(1, 260);

    auto* lay = new QHBoxLayout(s);
    lay->addWidget(hm, 0, Qt::AlignTop);
    lay->addWidget(technik, 0, Qt::AlignTop);
    return s;
}

QWidget* THStammDlg::seiteSonstiges()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetSonstiges"));
    auto* g = new QGridLayout;
    // Two blocks of six rows, each with a label column and an editor column. i = 7 gives row 1,
    // label column 2, editor column 3 and the database column FRINH8.
    for (int i = 0; i < 12; ++i) {
        m_freiLabel[i] = new QLabel(s);
        m_freiLabel[i]->setObjectName(QStringLiteral("cxLabelFrei%1").arg(i + 1));
        m_freiLabel[i]->setCursor(Qt::PointingHandCursor);
        // QLabel has no signal for a double click, so the change of caption announced in the hint
        // below the grid has to be caught through the event filter. The hand cursor shows that the
        // label reacts.
        m_freiLabel[i]->installEventFilter(this);
        QLineEdit* e = Fensterteile::edit(s, QStringLiteral("cxDBTextEditFRINH%1").arg(i + 1), 30);
        m_felder << qMakePair(QStringLiteral("FRINH%1").arg(i + 1), e);
        g->addWidget(m_freiLabel[i], i % 6, (i / 6) * 2);
        g->addWidget(e, i % 6, (i / 6) * 2 + 1);
    }
    g->setColumnMinimumWidth(1, 220);
    g->setColumnMinimumWidth(3, 220);
    // The labels are created without text, so their columns get a minimum width; otherwise they
    // would collapse and leave hardly any area to double-click.
    g->setColumnMinimumWidth(0, 140);
    g->setColumnMinimumWidth(2, 140);
    auto* lay = new QVBoxLayout(s);
    lay->addLayout(g);
    lay->addWidget(new QLabel(QStringLiteral("Doppelklicken Sie auf die Bezeichnung (z.B. Frei1) um diese zu ändern"), s));
    lay->addStretch();
    return s;
}

QWidget* THStammDlg::seiteNotizen()
{
    auto* s = new QWidget(m_pages);
    s->setObjectName(QStringLiteral("cxTabSheetNotizen"));
    // A plain text editor is no QLineEdit, so the note is not in m_felder and is reached through
    // m_notiz. No length limit is set here.
    m_notiz = new QPlainTextEdit(s);
    m_notiz->setObjectName(QStringLiteral("cxDBMemoNotiz"));
    m_notiz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* lay = new QVBoxLayout(s);
    lay->addWidget(m_notiz);
    return s;
}

// Only shows a notice that names the command by its caption; no data of the dialog is changed.
void THStammDlg::spaeter(const QString& caption)
{
    MsgDlg(funktionNichtVerfuegbarText(caption), MsgKind::Information);
}

}
