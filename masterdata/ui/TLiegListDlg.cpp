#include "masterdata/ui/TLiegListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/report/ReportTexts.h"
#include "masterdata/Listendruck.h"
#include "masterdata/Geraete.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TLiegEdDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TLiegListDlg::TLiegListDlg(TDM_3& dm, QWidget* parent)
    : QDialog(parent)
    , m_dm(dm)
    , m_db(dm.LiegenIBDataSet.database())
    , m_ds(dm.LiegenIBDataSet)
    , m_editor(std::make_unique<TLiegEdDlg>(dm, this))
{
    setObjectName(QStringLiteral("LiegListDlg"));
    setWindowTitle(QStringLiteral("Geräteverwaltung"));
    auto* bar = new QHBoxLayout;
    auto knopf = [&](const char* name, const QString& text, const char* taste, std::function<void()> aktion) {
        QPushButton* b = Fensterteile::barButton(bar, this, QString::fromLatin1(name), text, QKeySequence(QString::fromLatin1(taste)));
        connect(b, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, std::move(aktion)));
        return b;
    };
    knopf("OKBtn", QStringLiteral("&Zurück"), "Ctrl+Z", [this] { accept(); });
    knopf("DruckenBtn", QStringLiteral("&Drucken"), "Ctrl+D", [this] { DruckenBtnClick(); });
    knopf("NeuBtn", QStringLiteral("&Neu"), "Ctrl+N", [this] { NeuBtnClick(); });
    knopf("EditBtn", QStringLiteral("&Bearbeiten"), "Ctrl+B", [this] { BearbeitenBtnClick(); });
    knopf("DelBtn", QStringLiteral("&Löschen"), "Ctrl+L", [this] { LoeschenBtnClick(); });
    knopf("HelpBtn", QStringLiteral("&Hilfe"), "F1", [] { showHelp(436); });
    bar->addStretch();

    auto* filter = new QHBoxLayout;
    m_suche = Fensterteile::edit(this, QStringLiteral("SuchEdit"), 80);
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("ObjektCombo"));
    m_haus->setMinimumWidth(260);
    m_einheit = new QComboBox(this);
    m_einheit->setObjectName(QStringLiteral("EinheitCombo"));
    m_einheit->setMinimumWidth(180);
    m_kategorie = new QComboBox(this);
    m_kategorie->setObjectName(QStringLiteral("KategorieCombo"));
    m_kategorie->addItem(Geraete::kAlle);
    m_kategorie->addItems(Geraete::kKategorien);
    m_kategorie->setMaxVisibleItems(20);
    filter->addWidget(new QLabel(QStringLiteral("Suchen:"), this));
    filter->addWidget(m_suche, 1);
    filter->addWidget(new QLabel(QStringLiteral("Objekt:"), this));
    filter->addWidget(m_haus);
    filter->addWidget(new QLabel(QStringLiteral("Einheit:"), this));
    filter->addWidget(m_einheit);
    filter->addWidget(new QLabel(QStringLiteral("Geräteart:"), this));
    filter->addWidget(m_kategorie);
    QPushButton* suchen = Fensterteile::knopf(this, QStringLiteral("SuchenBtn"), QStringLiteral("&Suchen"));
    QPushButton* alle = Fensterteile::knopf(this, QStringLiteral("AlleBtn"), QStringLiteral("&Alle"), QStringLiteral("Suche rückgängig machen"));
    filter->addWidget(suchen);
    filter->addWidget(alle);
    for (QWidget* w : {static_cast<QWidget*>(m_suche), static_cast<QWidget*>(m_haus), static_cast<QWidget*>(m_einheit),
                       static_cast<QWidget*>(m_kategorie)})
        w->installEventFilter(this);

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridGeraete"), m_ds);
    m_grid->setAlternatingRowColors(true);
    auto* menu = new QMenu(this);
    menu->addAction(QStringLiteral("Neu"), this, Fensterteile::geschuetzt(this, [this] { NeuBtnClick(); }));
    menu->addAction(QStringLiteral("Bearbeiten"), this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    menu->addAction(QStringLiteral("Löschen"), this, Fensterteile::geschuetzt(this, [this] { LoeschenBtnClick(); }));
    menu->addAction(QStringLiteral("Drucken"), this, Fensterteile::geschuetzt(this, [this] { DruckenBtnClick(); }));
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this, menu](const QPoint& p) { menu->popup(m_grid->viewport()->mapToGlobal(p)); });
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { BearbeitenBtnClick(); }));
    Fensterteile::zeileVerbinden(m_grid, m_ds);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(filter);
    lay->addWidget(m_grid, 1);
    resize(920, 640);
    TVars::ApplySizeRules(this, QSize(920, 640));
    TVars::ApplyVistaLook(this);

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (!m_bereit)
            return;
        ONR = Geraete::nrAusComboText(m_haus->currentText());
        TLiegEdDlg::FillEinheiten(m_db, m_haus, m_einheit, -1);
        ENR = -1;
        ListeLaden();
    }));
    connect(m_einheit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (!m_bereit)
            return;
        ENR = Geraete::nrAusComboText(m_einheit->currentText());
        ListeLaden();
    }));
    connect(m_kategorie, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
        if (m_bereit)
            ListeLaden();
    }));
    connect(suchen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_suche, &QLineEdit::editingFinished, this, Fensterteile::geschuetzt(this, [this] {
        if (m_bereit && !m_suche->text().isEmpty())
            ListeLaden();
    }));
    connect(alle, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { AlleBtnClick(); }));
}

TLiegListDlg::~TLiegListDlg() = default;

int TLiegListDlg::zeigen(int onr, int enr, QWidget* parent)
{
    if (!DM_3)
        return QDialog::Rejected;
    TLiegListDlg liste(*DM_3, parent);
    liste.ONR = onr;
    liste.ENR = enr;
    return liste.exec();
}

bool TLiegListDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
        return true;
    return QDialog::eventFilter(o, e);
}

void TLiegListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_bereit = false;
    {
        QSignalBlocker b1(m_haus), b2(m_einheit), b3(m_kategorie);
        m_haus->clear();
        m_haus->addItem(Geraete::kAlle);
        if (DM_2) {
            EntryList haeuser;
            int h = -1;
            DM_2->FillHausList(haeuser, h, -1);
            for (const ListEntry& le : haeuser)
                m_haus->addItem(le.Text);
        }
        TLiegEdDlg::SelectComboByNr(m_haus, ONR);
        TLiegEdDlg::FillEinheiten(m_db, m_haus, m_einheit, ENR);
        m_kategorie->setCurrentIndex(0);
    }
    TVars::LoadFormPos(QStringLiteral("LiegListDlg"), this);
    m_bereit = true;
    ListeLaden();
    m_grid->setFocus();
}

void TLiegListDlg::ListeLaden()
{
    Geraete::Filter f;
    f.onr = Geraete::nrAusComboText(m_haus->currentText());
    f.enr = Geraete::nrAusComboText(m_einheit->currentText());
    f.kategorie = m_kategorie->currentText();
    f.suche = m_suche->text().trimmed();
    Fensterteile::listeOeffnen(m_ds, Geraete::listenSelect(f), Geraete::listenParameter(f), kErsteZeilen);
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("ONR"), QStringLiteral("Objekt")},
                                 {QStringLiteral("ENR"), QStringLiteral("Einheit")},
                                 {QStringLiteral("BEZEICHNUNG"), QStringLiteral("Bezeichnung")},
                                 {QStringLiteral("MODELL"), QStringLiteral("Typ/Modell")},
                                 {QStringLiteral("NOTIZ"), QStringLiteral("Notiz")},
                                 {QStringLiteral("GERAETESTATUS"), QStringLiteral("Gerätestatus")},
                                 {QStringLiteral("EIGENTUM"), QStringLiteral("Besitzstatus")}});
    if (!m_ds.isEmpty())
        m_ds.first();
}

void TLiegListDlg::AlleBtnClick()
{
    m_suche->clear();
    {
        QSignalBlocker b(m_einheit);
        m_einheit->setCurrentIndex(0);
    }
    ENR = -1;
    ListeLaden();
}

QStringList TLiegListDlg::hausEintraege() const
{
    QStringList l;
    for (int i = 0; i < m_haus->count(); ++i)
        l << m_haus->itemText(i);
    return l;
}

void TLiegListDlg::NeuBtnClick()
{
    ONR = Geraete::nrAusComboText(m_haus->currentText());
    ENR = Geraete::nrAusComboText(m_einheit->currentText());
    m_editor->ONR = ONR;
    m_editor->ENR = ENR;
    m_editor->HausEintraege = hausEintraege();
    m_editor->NeuesGeraet();
}

void TLiegListDlg::BearbeitenBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    m_editor->ONR = m_ds.value(QStringLiteral("ONR")).toInt();
    m_editor->ENR = m_ds.value(QStringLiteral("ENR")).toInt();
    m_editor->HausEintraege = hausEintraege();
    m_editor->GeraetBearbeiten();
}

void TLiegListDlg::LoeschenBtnClick()
{
    if (m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (MsgDlg(QStringLiteral("Möchten Sie den Eintrag ") + Fensterteile::feld(m_ds, QStringLiteral("BEZEICHNUNG"))
                   + QStringLiteral(" wirklich löschen?"),
               MsgKind::Confirmation, MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    // The device's technical data, photos and documents go with it; the files stay.
    // A failure is undone and reported, the row stays in the list.
    try {
        m_ds.remove();
        m_db.commitRetaining();
    } catch (...) {
        m_db.rollbackRetaining();
        m_ds.refresh();
        throw;
    }
}

void TLiegListDlg::DruckenBtnClick()
{
    // The grid's sort may read the list anew; the printout takes all of it.
    TVars::GridSortToOrderBy(m_grid);
    m_ds.fetchAll();
    auto zeilen = std::make_shared<report::ReportRows>(listenZeilen(m_ds));
    report::Berichtstexte.BerichtTitel = QStringLiteral("Geräteliste");
    report::Berichtstexte.BerichtHaus = QStringLiteral("Objekt: ") + m_haus->currentText() + QStringLiteral("   Einheit: ")
                                        + m_einheit->currentText() + QStringLiteral("   Geräteart: ") + m_kategorie->currentText();
    berichtDrucken(QStringLiteral("TGeraeteList"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("LIEGEN"), zeilen.get()); });
}

void TLiegListDlg::done(int r)
{
    Fensterteile::listeZuruecksetzen(m_ds, QStringLiteral("select * from LIEGEN"));
    TVars::SaveFormPos(QStringLiteral("LiegListDlg"), this);
    QDialog::done(r);
}

}
