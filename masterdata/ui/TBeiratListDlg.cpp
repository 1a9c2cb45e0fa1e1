#include "masterdata/ui/TBeiratListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_3.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/Beirat.h"
#include "masterdata/Listendruck.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/Kontaktaktionen.h"

#include <QComboBox>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace domv {

TBeiratListDlg::TBeiratListDlg(TDM_3& dm, QWidget* parent)
    : QDialog(parent)
    , m_db(dm.IBQueryVBRList.database())
    , m_ds(dm.IBQueryVBRList)
    , m_select(dm.IBQueryVBRList.selectSql())
{
    setObjectName(QStringLiteral("BeiratListDlg"));
    setWindowTitle(QStringLiteral("Verwaltungsbeirat"));
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("DruckenBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QPushButton* brief = Fensterteile::barButton(bar, this, QStringLiteral("BriefBtn"), QStringLiteral("Brie&f"), QKeySequence(QStringLiteral("Ctrl+F")));
    brief->setToolTip(QStringLiteral("Starten der Textverarbeitung und Serienbriefe an mehrere Eigentümer drucken"));
    QPushButton* kontakt = Fensterteile::barButton(bar, this, QStringLiteral("KontaktBtn"), QStringLiteral("Tel./eMail"));
    auto* menu = new QMenu(kontakt);
    menu->setObjectName(QStringLiteral("KontaktMenu"));
    kontakt->setMenu(menu);
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    auto* titel = new QLabel(QStringLiteral("Beiräte"), this);
    QFont f = titel->font();
    f.setBold(true);
    titel->setFont(f);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("cxComboBoxArt"));
    m_art->addItems({QStringLiteral("<Alle>"), QStringLiteral("<Objekt>")});
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("cxComboBoxHaus"));
    m_haus->setMinimumWidth(300);
    m_hausSuche = Fensterteile::hausSucheKnopf(this);
    auto* kopf = new QHBoxLayout;
    kopf->addWidget(titel);
    kopf->addSpacing(20);
    kopf->addWidget(m_art);
    kopf->addWidget(m_haus);
    kopf->addWidget(m_hausSuche);
    kopf->addStretch();

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridBeirat"), m_ds);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(kopf);
    lay->addWidget(m_grid, 1);
    resize(900, 520);
    setFixedSize(size());
    TVars::ApplyVistaLook(this);
    {
        QSignalBlocker b(m_haus);
        FillEntryCombo(*m_haus, Beirat::wegHaeuser(m_db), -1);
        const int aktuell = Vars ? Vars->AktONR : -1;
        for (int i = 0; i < m_haus->count(); ++i)
            if (m_haus->itemData(i).toInt() == aktuell)
                m_haus->setCurrentIndex(i);
    }

    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    connect(zurueck, &QPushButton::clicked, this, [this] { accept(); });
    connect(drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DruckenBtnClick(); }));
    connect(brief, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(521); });
    connect(m_art, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_haus, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { ListeLaden(); }));
    connect(m_hausSuche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    Fensterteile::zeileVerbinden(m_grid, m_ds);
    auto feld = [this](const char* f) { return m_ds.isOpen() && !m_ds.isEmpty() ? Fensterteile::feld(m_ds, QString::fromLatin1(f)) : QString(); };
    Kontaktaktionen::menueVerbinden(
        menu,
        [this, feld] {
            Kontaktaktionen::Eintraege e{{QStringLiteral("Tel. : "), feld("ETEL1")},
                                         {QStringLiteral("Tel. : "), feld("ETEL2")},
                                         {QStringLiteral("Mobil: "), feld("EHANDY")},
                                         {QStringLiteral("eMail: "), feld("EEMAIL")},
                                         {QStringLiteral("Internet: "), feld("INTERNET")}};
            bool intern = true;
            QString pfad;
            TVars::GetTextProcessor(intern, pfad);
            // with the built-in word processor the e-mail is written through its recipients dialog
            if (intern)
                e[3].eigen = Fensterteile::geschuetzt(this, [this] { BriefBtnClick(); });
            return e;
        },
        [feld] { return feld("ENAME"); });
}

TBeiratListDlg::~TBeiratListDlg() = default;

void TBeiratListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_bereit = true;
    {
        QSignalBlocker b(m_art);
        m_art->setCurrentIndex(0);
    }
    ListeLaden();
}

void TBeiratListDlg::ListeLaden()
{
    if (!m_bereit)
        return;
    const bool objekt = m_art->currentIndex() == 1;
    m_haus->setVisible(objekt);
    m_hausSuche->setVisible(objekt);
    int von = 1, bis = 999;
    if (objekt) {
        // with no house chosen the list stays empty
        von = bis = m_haus->currentIndex() < 0 ? -1 : TVars::HausNrAusText(m_haus->currentText());
    }
    m_ds.close();
    m_ds.setParam(QStringLiteral("ONR1"), von);
    m_ds.setParam(QStringLiteral("ONR2"), bis);
    m_ds.open();
    Fensterteile::spaltenSetzen(m_grid, m_ds,
                                {{QStringLiteral("ONR"), QStringLiteral("Obj.")},
                                 {QStringLiteral("ENAME"), QStringLiteral("Name")},
                                 {QStringLiteral("EVNAME"), QStringLiteral("Vorname")},
                                 {QStringLiteral("ESTR"), QStringLiteral("Straße")},
                                 {QStringLiteral("EPLZORT"), QStringLiteral("PLZ Ort")},
                                 {QStringLiteral("ETEL1"), QStringLiteral("Telefon")},
                                 {QStringLiteral("EHANDY"), QStringLiteral("Handy")},
                                 {QStringLiteral("EEMAIL"), QStringLiteral("E-Mail")}});
    if (!m_ds.isEmpty())
        m_ds.first();
}

void TBeiratListDlg::DruckenBtnClick()
{
    TVars::GridSortToOrderBy(m_grid);
    report::Berichtstexte.BerichtTitel = QStringLiteral("Verwaltungsbeiräte");
    report::Berichtstexte.BerichtHaus = m_art->currentIndex() == 1 ? m_haus->currentText() : QStringLiteral("Alle Objekte");
    auto zeilen = std::make_shared<report::ReportRows>(listenZeilen(m_ds));
    berichtDrucken(QStringLiteral("TBeiratListDlg"), [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("VBR"), zeilen.get()); });
}

void TBeiratListDlg::BriefBtnClick()
{
    if (!m_ds.isOpen() || m_ds.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int onr = m_ds.value(QStringLiteral("ONR")).toInt();
    Kontaktaktionen::beiratsbrief(onr, Beirat::mitglieder(Beirat::gespeichert(m_db, onr)));
}

void TBeiratListDlg::done(int r)
{
    m_ds.close();
    // the shared query gets back its order by house when the grid's sort changed it
    m_ds.setSelectSql(m_select);
    QDialog::done(r);
}

}
