#include "masterdata/ui/TEigListDlg.h"
#include "core/CommandRegistry.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/GridSetupMenu.h"
#include "masterdata/Eigentuemer.h"
#include "masterdata/EigentuemerListe.h"
#include "masterdata/Listendruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"
#include "masterdata/ui/TEigEditDlg.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kZurueck = QStringLiteral("&Zurück");
const QString kAuswahl = QStringLiteral("&Auswahl");
const Fensterteile::Spalten kSpalten = {{QStringLiteral("ENAME"), QStringLiteral("Name")},     {QStringLiteral("EVNAME"), QStringLiteral("Vorname")},
                                        {QStringLiteral("ESTR"), QStringLiteral("Straße")},    {QStringLiteral("EPLZORT"), QStringLiteral("PLZ Ort")},
                                        {QStringLiteral("ETEL1"), QStringLiteral("Telefon")},  {QStringLiteral("EEMAIL"), QStringLiteral("EMail")},
                                        {QStringLiteral("EZUSATZ"), QStringLiteral("Zusatz")}};

}

TEigListDlg::TEigListDlg(Dataset& eigAdr, int onr, QWidget* parent)
    : QDialog(parent)
    , m_ds(eigAdr)
    , m_db(eigAdr.database())
    , m_onr(onr)
{
    setObjectName(QStringLiteral("EigListDlg"));
    connect(&m_ds, &Dataset::fetchFinished, this, [this] { statusZeigen(); });
    setWindowTitle(QStringLiteral("Eigentümerverwaltung"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // Ribbon "Bearbeiten".
    const Fensterteile::Ribbon ribbon = Fensterteile::ribbon(this);
    QWidget* seite = ribbon.seite;
    QGroupBox* funktion = Fensterteile::ribbonGruppe(QStringLiteral("Funktion"), seite, QStringLiteral("dxRibbonGroupFunktion"));
    m_ok = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("OKBtn"), kAuswahl, QKeySequence(QStringLiteral("Ctrl+A")));
    m_abbruch = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"));
    m_drucken = Fensterteile::ribbonKnopf(funktion, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QGroupBox* eigentuemer = Fensterteile::ribbonGruppe(QStringLiteral("Eigentümer"), seite, QStringLiteral("dxRibbonGroupEigentuemer"));
    m_neu = Fensterteile::ribbonKnopf(eigentuemer, this, QStringLiteral("NeuBtn"), QStringLiteral("&Neu"), QKeySequence(QStringLiteral("Ctrl+N")));
    m_bearbeiten = Fensterteile::ribbonKnopf(eigentuemer, this, QStringLiteral("BearbeitenBtn"), QStringLiteral("&Bearbeiten"),
                                           QKeySequence(QStringLiteral("Ctrl+B")));
    m_loeschen = Fensterteile::ribbonKnopf(eigentuemer, this, QStringLiteral("LoeschenBtn"), QStringLiteral("&Löschen"),
                                         QKeySequence(QStringLiteral("Ctrl+L")));
    QGroupBox* kommunikation = Fensterteile::ribbonGruppe(QStringLiteral("Kommunikation"), seite, QStringLiteral("dxRibbonGroupKommunikation"));
    m_brief = Fensterteile::ribbonKnopf(kommunikation, this, QStringLiteral("BriefBtn"), QStringLiteral("Brie&f"), QKeySequence(QStringLiteral("Ctrl+F")));
    m_telMail = Fensterteile::kontaktKnopf(this, QStringLiteral("TelMailBtn"), QStringLiteral("Tel./eMail"), QToolButton::InstantPopup);
    kommunikation->layout()->addWidget(m_telMail);
    QGroupBox* daten = Fensterteile::ribbonGruppe(QStringLiteral("Daten"), seite, QStringLiteral("dxRibbonGroupDaten"));
    m_export = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("ExportBtn"), QStringLiteral("E&xport"), QKeySequence(QStringLiteral("Ctrl+X")));
    m_export->setToolTip(QStringLiteral("Exportiert die Liste in das CSV-Format"));
    m_import = Fensterteile::ribbonKnopf(daten, this, QStringLiteral("ImportBtn"), QStringLiteral("Im&port"), QKeySequence(QStringLiteral("Ctrl+P")));
    m_import->setToolTip(QStringLiteral("Adressen aus einer externen Datei importieren"));
    QGroupBox* hilfe = Fensterteile::ribbonGruppe(QStringLiteral("Hilfe"), seite, QStringLiteral("dxRibbonGroupHilfe"));
    m_hilfe = Fensterteile::ribbonKnopf(hilfe, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    Fensterteile::ribbonFuellen(ribbon, {funktion, eigentuemer, kommunikation, daten, hilfe});

    // Filters above the grid.
    auto* filter = new QHBoxLayout;
    auto* titel = new QLabel(QStringLiteral("Eigentümer"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    m_karte = Fensterteile::karteKnopf(this);
    m_auswahl = new QComboBox(this);
    m_auswahl->setObjectName(QStringLiteral("cxComboBoxAuswahl"));
    m_auswahl->addItems({QStringLiteral("<Alle>"), QStringLiteral("<Objekt>"), QStringLiteral("<Keinem Objekt zugeordnet>")});
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("cxComboBoxHaus"));
    m_haus->setMinimumWidth(280);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    m_zeitraum = new QComboBox(this);
    m_zeitraum->setObjectName(QStringLiteral("cxComboBoxAktFrueher"));
    m_zeitraum->addItems({QStringLiteral("<Aktuelle>"), QStringLiteral("<Frühere>"), QStringLiteral("<Akt.+Frühere>")});
    filter->addWidget(titel);
    filter->addWidget(m_karte);
    filter->addWidget(m_auswahl);
    filter->addWidget(m_haus);
    filter->addWidget(m_hausSuche);
    filter->addWidget(m_zeitraum);

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridEigentuemer"), m_ds);
    filter->addStretch();
    filter->addWidget(Fensterteile::gridEinstellungen(this, m_grid));
    Fensterteile::gridSetupVerbinden(m_grid);
    TVars::ConnectGridSort(m_grid);
    m_suche = new Fensterteile::Suchfeld(this, QStringLiteral("Bitte Suchbegriff eingeben. Suche mit <Eingabe> oder <Tab> starten."));
    m_suche->edit->installEventFilter(this);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));

    auto* l = new QVBoxLayout(this);
    l->addWidget(ribbon.tabs);
    l->addLayout(filter);
    l->addWidget(m_grid, 1);
    l->addLayout(m_suche->zeile());
    l->addWidget(m_status);

    resize(990, 700);
    TVars::LoadFormPos(QStringLiteral("TEigListDlg"), this);
    TVars::ApplySizeRules(this, QSize(990, 700));
    TVars::LoadGridOptions(m_grid);
    TVars::ApplyVistaLook(this);

    m_editor = new TEigEditDlg(m_ds, this);
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };

    // The administrator's houses; the current house is the house of the filter.
    if (DM_2) {
        EntryList haeuser;
        int haus = m_onr;
        const int index = DM_2->FillHausList(haeuser, haus, -1);
        for (const ListEntry& e : haeuser)
            m_haus->addItem(e.Text, e.Key);
        if (index >= 0)
            m_haus->setCurrentIndex(index);
        m_onr = haus;
    }

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AbbruchBtnClick(); }));
    connect(m_drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DruckenBtnClick(); }));
    connect(m_neu, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { NeuBtnClick(); }));
    connect(m_bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    connect(m_loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { LoeschenBtnClick(); }));
    connect(m_brief, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); }));
    connect(m_export, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ExportBtnClick(); }));
    connect(m_import, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ImportBtnClick(); }));
    connect(m_hilfe, &QPushButton::clicked, this, [] { showHelp(6); });
    connect(m_karte, &QPushButton::clicked, this, [this] {
        if (leer())
            Fensterteile::listeLeer();
        else
            Kontaktaktionen::karte(Fensterteile::feld(m_ds, QStringLiteral("ESTR")), Fensterteile::feld(m_ds, QStringLiteral("EPLZORT")));
    });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] {
        if (auswahlModus())
            OKBtnClick();
        else
            BearbeitenBtnClick();
    }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    connect(m_auswahl, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_geladen)
            ListeLaden();
    }));
    connect(m_zeitraum, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_geladen)
            ListeLaden();
    }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { hausGewaehlt(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] {
        if (TVars::HausComboSelect(m_haus))
            hausGewaehlt();
    }));
    connect(m_suche->edit, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
        if (m_geladen && !m_suche->zeigtPrompt())
            ListeLaden();
    }));
    connect(m_suche->beenden, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { sucheBeenden(); }));
    Kontaktaktionen::menueVerbinden(
        m_telMail->menu(),
        [this] {
            if (leer())
                return Kontaktaktionen::Eintraege{};
            // E-mail goes through the letter when the built-in word processor writes it.
            bool intern = true;
            QString pfad;
            TVars::GetTextProcessor(intern, pfad);
            std::function<void()> mail;
            if (intern)
                mail = Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); });
            return Kontaktaktionen::Eintraege{{QStringLiteral("Tel. : "), Fensterteile::feld(m_ds, QStringLiteral("ETEL1"))},
                                              {QStringLiteral("Tel. : "), Fensterteile::feld(m_ds, QStringLiteral("ETEL2"))},
                                              {QStringLiteral("Mobil: "), Fensterteile::feld(m_ds, QStringLiteral("EHANDY"))},
                                              {QStringLiteral("eMail: "), Fensterteile::feld(m_ds, QStringLiteral("EEMAIL")), mail},
                                              {QStringLiteral("Internet: "), Fensterteile::feld(m_ds, QStringLiteral("INTERNET"))}};
        },
        [this] { return Fensterteile::feld(m_ds, QStringLiteral("ENAME")); });
}

TEigListDlg::~TEigListDlg()
{
    TVars::SaveGridOptions(m_grid);
}

void TEigListDlg::setOKCaption(const QString& caption)
{
    m_ok->setText(caption);
    Fensterteile::knopfbreite(m_ok);
}

void TEigListDlg::setLoeschenSichtbar(bool sichtbar)
{
    m_loeschen->setVisible(sichtbar);
}

bool TEigListDlg::auswahlModus() const
{
    return m_ok->text() == kAuswahl;
}

bool TEigListDlg::leer() const
{
    return !m_ds.isOpen() || m_ds.isEmpty();
}

int TEigListDlg::aktuelleNr() const
{
    return leer() ? -1 : m_ds.value(QStringLiteral("EIGNR")).toInt();
}

void TEigListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_geladen = false;
    AktGrid = m_grid;
    m_abbruch->setVisible(auswahlModus());
    {
        const IniFile ini(TVars::DomvIniFileName());
        QSignalBlocker b(m_auswahl);
        m_auswahl->setCurrentIndex(std::clamp(ini.readInteger(QStringLiteral("EIGLIST"), QStringLiteral("AUSWAHL"), 1), 0, 2));
    }
    ListeLaden();
    m_vorgabe = AuswahlEigNr;
    if (m_vorgabe == -1 || !m_ds.locate(QStringLiteral("EIGNR"), m_vorgabe))
        if (!m_ds.isEmpty())
            m_ds.first();
    m_grid->setFocus();
    m_geladen = true;
}

void TEigListDlg::filterSichtbarkeit()
{
    const bool objekt = m_auswahl->currentIndex() == EigentuemerListe::Objekt;
    m_haus->setVisible(objekt);
    m_hausSuche->setVisible(objekt);
    m_objektArt = m_onr > 0 ? TVars::GetObjektArt(m_onr, m_db) : 0;
    m_zeitraum->setVisible(objekt && m_objektArt != 0);
}

void TEigListDlg::ListeLaden()
{
    filterSichtbarkeit();
    EigentuemerListe::Filter f;
    f.auswahl = m_auswahl->currentIndex();
    f.onr = m_onr;
    f.objektArt = m_objektArt;
    f.zeitraum = m_zeitraum->currentIndex();
    f.suche = m_suche->text();
    Fensterteile::listeOeffnen(m_ds, EigentuemerListe::select(f), EigentuemerListe::parameter(f), kErsteZeilen);
    Fensterteile::spaltenSetzen(m_grid, m_ds, kSpalten);
    statusZeigen();
}

void TEigListDlg::statusZeigen()
{
    m_status->setText(Fensterteile::anzahlText(QStringLiteral("Anzahl: "), m_ds));
}

void TEigListDlg::hausGewaehlt()
{
    const int nr = TVars::HausNrAusText(m_haus->currentText());
    if (nr < 0)
        return;
    m_onr = nr;
    if (m_geladen)
        ListeLaden();
}

bool TEigListDlg::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_suche->edit && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        Fensterteile::ausfuehren(this, [this] { sucheBeenden(); });
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TEigListDlg::sucheBeenden()
{
    m_suche->prompt();
    ListeLaden();
    m_grid->setFocus();
}

void TEigListDlg::OKBtnClick()
{
    if (auswahlModus() && leer()) {
        Fensterteile::listeLeer();
        return;
    }
    AuswahlEigNr = aktuelleNr();
    AuswahlName = leer() ? QString()
                         : Eigentuemer::anzeigeName(Fensterteile::feld(m_ds, QStringLiteral("ENAME")),
                                                    Fensterteile::feld(m_ds, QStringLiteral("EVNAME")));
    accept();
}

void TEigListDlg::AbbruchBtnClick()
{
    AuswahlEigNr = -1;
    if (m_vorgabe == -1 || !m_ds.locate(QStringLiteral("EIGNR"), m_vorgabe))
        if (!m_ds.isEmpty())
            m_ds.first();
    reject();
}

void TEigListDlg::NeuBtnClick()
{
    const int nr = int(m_db.genId(QStringLiteral("EIGADR_EIGNR_GEN")));
    m_ds.append();
    m_ds.setValue(QStringLiteral("EIGNR"), nr);
    m_ds.setValue(QStringLiteral("FAX_JA"), QStringLiteral("N"));
    m_ds.setValue(QStringLiteral("EMAIL_JA"), QStringLiteral("N"));
    m_editor->NeuAnlage = true;
    m_editor->exec();
    statusZeigen();
    m_grid->setFocus();
}

void TEigListDlg::BearbeitenBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    m_ds.edit();
    m_editor->NeuAnlage = false;
    m_editor->exec();
    m_grid->setFocus();
}

bool TEigListDlg::LoeschenErlaubt(int eignr)
{
    const QString sperre = EigentuemerListe::loeschSperre(m_db, eignr);
    if (sperre.isEmpty())
        return true;
    MsgDlg(sperre, MsgKind::Information);
    return false;
}

void TEigListDlg::LoeschenBtnClick()
{
    if (leer()) {
        Fensterteile::listeLeer();
        return;
    }
    const int nr = aktuelleNr();
    if (MsgDlg(EigentuemerListe::loeschFrage(Fensterteile::feld(m_ds, QStringLiteral("ENAME"))), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    if (!LoeschenErlaubt(nr))
        return;
    try {
        EigentuemerListe::loeschen(m_db, nr);
    } catch (const DbError& ex) {
        qWarning().noquote() << "owner" << nr << "not deleted:" << ex.message();
        MsgDlg(EigentuemerListe::kMsgNochZugeordnet, MsgKind::Information);
        return;
    }
    Fensterteile::nachLoeschenNeuLesen(m_ds);
    statusZeigen();
}

void TEigListDlg::DruckenBtnClick()
{
    TVars::GridSortToOrderBy(m_grid);
    report::Berichtstexte.BerichtTitel = QStringLiteral("Liste der Eigentümer");
    if (m_auswahl->currentIndex() == EigentuemerListe::Objekt)
        report::Berichtstexte.BerichtTitel += QStringLiteral(" - ") + m_haus->currentText();
    report::Berichtstexte.BerichtHaus.clear();
    m_ds.fetchAll();
    auto zeilen = std::make_shared<report::ReportRows>(listenZeilen(m_ds));
    berichtDrucken(QStringLiteral("TEigListDlg"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("EIGADR"), zeilen.get()); });
}

void TEigListDlg::BriefBtnClick()
{
    QVariantList empfaenger;
    m_ds.fetchAll();
    for (int r = 0; r < m_ds.recordCount(); ++r)
        empfaenger << m_ds.value(r, QStringLiteral("EIGNR"));
    QVariantMap k{{QStringLiteral("ONR"), Vars ? Vars->AktONR : 0},
                  {QStringLiteral("ENR"), Vars ? Vars->AktENR : 0},
                  {QStringLiteral("Vorlage"), -1},
                  {QStringLiteral("EigNr"), aktuelleNr()},
                  {QStringLiteral("EinzelEmpfaenger"), false},
                  {QStringLiteral("Empfaenger"), empfaenger}};
    Kontaktaktionen::brief(report::kEmpfEigentuemerliste, k, QStringLiteral("Brief"));
}

void TEigListDlg::ExportBtnClick()
{
    m_ds.fetchAll();
    EigentuemerListe::csvUeberschriftenSetzen(m_ds);
    TVars::ExportListCSV(m_ds, EigentuemerListe::kCsvDatei, EigentuemerListe::csvFelder());
    Fensterteile::spaltenSetzen(m_grid, m_ds, kSpalten);
}

void TEigListDlg::ImportBtnClick()
{
    CommandCall call;
    call.modus = 1;
    call.onr = m_onr;
    CommandRegistry::instance().run(QStringLiteral("TDataImport"), QStringLiteral("Import"), call);
    ListeLaden();
}

void TEigListDlg::done(int r)
{
    Fensterteile::listeZuruecksetzen(m_ds, EigentuemerListe::kSelectEinzeln);
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(QStringLiteral("EIGLIST"), QStringLiteral("AUSWAHL"), m_auswahl->currentIndex());
    TVars::SaveFormPos(QStringLiteral("TEigListDlg"), this);
    m_loeschen->setVisible(true);
    m_editor->OhneCommit = false;
    m_geladen = false;
    QDialog::done(r);
}

}
