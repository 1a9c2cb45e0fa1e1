#include "masterdata/ui/TAltPListDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Dataset.h"
#include "core/db/DbError.h"
#include "core/db/UnitOfWork.h"
#include "core/report/Report.h"
#include "core/report/ReportTexts.h"
#include "core/ui/WindowHooks.h"
#include "masterdata/FrueherePersonen.h"
#include "masterdata/Listendruck.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"
#include "masterdata/ui/TEStammDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace domv {

namespace FP = FrueherePersonen;

TAltPListDlg::TAltPListDlg(TMain_DM& dm, bool mieter, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_db(dm.mainDatabase), m_mieter(mieter),
      m_liste(std::make_unique<Dataset>(dm.mainDatabase, QStringLiteral("AltPIBQuery")))
{
    setObjectName(QStringLiteral("AltPListDlg"));
    setWindowTitle(FP::titel(mieter) + (Vars ? Vars->AktHausText : QString()));

    auto* filter = new QHBoxLayout;
    m_einheit = new QComboBox(this);
    m_einheit->setObjectName(QStringLiteral("CBox1"));
    m_zeit = new QComboBox(this);
    m_zeit->setObjectName(QStringLiteral("ZeitCBox"));
    QStringList zeiten = ZeitraumListe;
    while (zeiten.size() < 9)
        zeiten << QString();
    zeiten[8] = QStringLiteral("Gesamter Zeitraum");
    m_zeit->addItems(zeiten);
    m_von = new Datumsfeld(this);
    m_von->setObjectName(QStringLiteral("VonMEdit"));
    m_bis = new Datumsfeld(this);
    m_bis->setObjectName(QStringLiteral("BisMEdit"));
    for (Datumsfeld* f : {m_von, m_bis})
        f->setMinimumWidth(f->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 12);
    m_art = new QComboBox(this);
    m_art->setObjectName(QStringLiteral("AuszEinzComboBox"));
    m_art->addItems({QStringLiteral("Auszug"), QStringLiteral("Einzug"), QStringLiteral("Ein- u. Auszug"), QStringLiteral("Bewohnt")});
    m_art->setCurrentIndex(FP::Bewohnt);
    m_ausserhalb = new QLabel(this);
    m_ausserhalb->setObjectName(QStringLiteral("AnzahlLabel"));
    filter->addWidget(new QLabel(QStringLiteral("Wohnung:"), this));
    filter->addWidget(m_einheit, 3);
    filter->addWidget(new QLabel(QStringLiteral("Im Zeitraum:"), this));
    filter->addWidget(m_zeit, 1);
    filter->addWidget(new QLabel(QStringLiteral("von"), this));
    filter->addWidget(m_von);
    filter->addWidget(new QLabel(QStringLiteral("bis"), this));
    filter->addWidget(m_bis);
    filter->addWidget(m_art);

    m_grid = Fensterteile::grid(this, QStringLiteral("cxGridAltP"), *m_liste);
    filter->addStretch();
    filter->addWidget(Fensterteile::gridEinstellungen(this, m_grid));
    Fensterteile::gridSetupVerbinden(m_grid);
    connect(m_grid, &QTableView::doubleClicked, this, Fensterteile::geschuetzt(this, [this] { EditOnClick(); }));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));

    auto* leiste = new QHBoxLayout;
    QPushButton* drucken = Fensterteile::barButton(leiste, this, QStringLiteral("PrintBitBtn"), QStringLiteral("&Drucken"),
                                                   QKeySequence(Qt::CTRL | Qt::Key_D));
    QPushButton* bearbeiten = Fensterteile::barButton(leiste, this, QStringLiteral("EditBitBtn"), QStringLiteral("&Bearbeiten"),
                                                      QKeySequence(Qt::CTRL | Qt::Key_B));
    QPushButton* loeschen = Fensterteile::barButton(leiste, this, QStringLiteral("DelBitBtn"), QStringLiteral("&Löschen"),
                                                    QKeySequence(Qt::CTRL | Qt::Key_L));
    leiste->addStretch();
    QPushButton* zurueck = Fensterteile::barButton(leiste, this, QStringLiteral("ZurueckBtn"), QStringLiteral("&Zurück"),
                                                   QKeySequence(Qt::CTRL | Qt::Key_Z));
    QPushButton* hilfe = Fensterteile::barButton(leiste, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    connect(hilfe, &QPushButton::clicked, this, [mieter] { showHelp(mieter ? 164 : 27); });
    connect(drucken, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { PrintBitBtnClick(); }));
    berichtDrucken = [this](const QString& typ, const report::ReportBinder& b) { berichtWaehlen(typ, b, this); };
    connect(bearbeiten, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { EditOnClick(); }));
    connect(loeschen, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { DelBitBtnClick(); }));
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(filter);
    lay->addWidget(m_ausserhalb);
    lay->addWidget(m_grid, 1);
    lay->addWidget(m_status);
    lay->addLayout(leiste);
    resize(808, 602);
    TVars::LoadFormPos(QStringLiteral("TAltPListDlg"), this);
    TVars::ApplySizeRules(this, QSize(808, 602));
    TVars::LoadGridOptions(m_grid);

    auto neu = Fensterteile::geschuetzt(this, [this] {
        if (m_gezeigt)
            ListeLaden();
    });
    connect(m_einheit, &QComboBox::currentIndexChanged, this, neu);
    connect(m_art, &QComboBox::currentIndexChanged, this, neu);
    connect(m_zeit, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] {
                if (!m_gezeigt)
                    return;
                zeitraumSetzen();
                ListeLaden();
            }));
    auto datum = Fensterteile::geschuetzt(this, [this] {
        if (!m_gezeigt || !m_von->datum().isValid() || !m_bis->datum().isValid())
            return;
        Vars->FreiVon = m_von->datum();
        Vars->FreiBis = m_bis->datum();
        {
            QSignalBlocker b(m_zeit);
            m_zeit->setCurrentIndex(7);
        }
        ListeLaden();
    });
    connect(m_von, &QLineEdit::editingFinished, this, datum);
    connect(m_bis, &QLineEdit::editingFinished, this, datum);
    m_zeit->setCurrentIndex(std::clamp(TVars::LoadPeriodChoice(QStringLiteral("1")), 0, 8));
}

TAltPListDlg::~TAltPListDlg()
{
    TVars::SaveGridOptions(m_grid);
    TVars::SaveFormPos(QStringLiteral("TAltPListDlg"), this);
}

void TAltPListDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_gezeigt)
        return;
    Fensterteile::ausfuehren(this, [this] {
        zeitraumSetzen();
        {
            QSignalBlocker b(m_einheit);
            m_einheit->clear();
            m_einheit->addItem(QStringLiteral("Alle Wohnungen"));
            Query q(m_db, QStringLiteral("select ENR, EBEZ from WOHNUNG where ONR = :ONR order by ENR"));
            q.bind(QStringLiteral("ONR"), Vars->AktONR);
            q.exec();
            while (q.next())
                m_einheit->addItem(QStringLiteral("%1  %2").arg(q.value(0).toInt(), 3, 10, QLatin1Char('0')).arg(q.value(1).toString().trimmed()));
        }
        m_gezeigt = true;
        ListeLaden();
        m_grid->setFocus();
    });
}

void TAltPListDlg::done(int r)
{
    TVars::SavePeriodChoice(QStringLiteral("1"), m_zeit->currentIndex());
    TVars::SaveFormPos(QStringLiteral("TAltPListDlg"), this);
    m_liste->close();
    QDialog::done(r);
}

void TAltPListDlg::zeitraumSetzen()
{
    const int wahl = m_zeit->currentIndex();
    const bool sichtbar = TVars::PeriodEditsVisible(wahl);
    m_von->setVisible(sichtbar);
    m_bis->setVisible(sichtbar);
    m_art->setVisible(sichtbar);
    if (!sichtbar)
        return;
    QString von, bis;
    TVars::PeriodToDates(wahl, 8, Vars->AktONR, von, bis, &m_db);
    m_von->setText(von);
    m_bis->setText(bis);
}

void TAltPListDlg::ListeLaden()
{
    FP::Filter f;
    f.mieter = m_mieter;
    f.enr = m_einheit->currentIndex() > 0 ? m_einheit->currentText().left(3).toInt() : -1;
    f.zeitraum = m_zeit->currentIndex() != 8 && m_von->datum().isValid() && m_bis->datum().isValid();
    f.art = FP::Datumsart(std::max(0, m_art->currentIndex()));
    m_liste->close();
    m_liste->clearParams();
    m_liste->setSelectSql(FP::select(f));
    m_liste->setParam(QStringLiteral("ONR"), Vars->AktONR);
    if (f.enr >= 0)
        m_liste->setParam(QStringLiteral("ENR"), f.enr);
    if (f.zeitraum) {
        m_liste->setParam(QStringLiteral("VON"), m_von->datum());
        m_liste->setParam(QStringLiteral("BIS"), m_bis->datum());
    }
    m_liste->open();
    m_liste->fetchAll();
    Fensterteile::spaltenSetzen(m_grid, *m_liste,
                                {{QStringLiteral("NAME"), QStringLiteral("Name")},
                                 {QStringLiteral("BEGINN"), QStringLiteral("Beginn")},
                                 {QStringLiteral("ENDE"), QStringLiteral("Ende")},
                                 {QStringLiteral("EBEZ"), QStringLiteral("Bez.")},
                                 {QStringLiteral("ENR"), QStringLiteral("Whg.")},
                                 {QStringLiteral("KNRSTR"), QStringLiteral("Konto")}});
    const FP::Status s = FP::status(m_liste->recordCount(), FP::anzahl(m_db, Vars->AktONR, m_mieter), m_mieter);
    m_status->setText(s.zeile);
    m_ausserhalb->setText(s.label);
}

int TAltPListDlg::gewaehlt() const
{
    if (m_liste->isEmpty()) {
        MsgDlg(FP::kMsgKeinEintrag, MsgKind::Information);
        return -1;
    }
    return m_liste->value(QStringLiteral("KNR")).toInt();
}

void TAltPListDlg::EditOnClick()
{
    int knr = gewaehlt();
    if (knr < 0)
        return;
    QList<int> navigation;
    for (int i = 0; i < m_liste->recordCount(); ++i)
        navigation << m_liste->value(i, QStringLiteral("KNR")).toInt();
    if (!PersonBearbeiten(m_dm, knr, m_mieter, navigation, this))
        return;
    if (Vars->AktionsCode > 0) {
        Vars->GewaehltKNR = knr;
        accept();
        return;
    }
    ListeLaden();
    m_liste->locate(QStringLiteral("KNR"), knr);
}

void TAltPListDlg::DelBitBtnClick()
{
    const int knr = gewaehlt();
    if (knr < 0)
        return;
    const int onr = Vars->AktONR;
    if (FP::sammler(m_db, onr, knr) > 0) {
        MsgDlg(FP::kMsgSammler, MsgKind::Warning);
        return;
    }
    if (MsgDlg(FP::loeschenFrage(Fensterteile::feld(*m_liste, QStringLiteral("NAME"))), MsgKind::Confirmation,
               MsgButton::Yes | MsgButton::No)
        != mrYes)
        return;
    try {
        UnitOfWork uow(m_db);
        FP::loeschen(m_db, onr, knr);
        uow.commit();
    } catch (const DbError&) {
        MsgDlg(Vars->MsgDatensatzGesperrt, MsgKind::Information);
        return;
    }
    m_dm.RepairKeys();
    // The bank balances follow the bookings that went with the account.
    // Says that it is not available when accounting did not install it.
    WindowHooks::kontostaendeAktualisieren()(m_db, onr, this);
    ListeLaden();
}

void TAltPListDlg::PrintBitBtnClick()
{
    // The owner list is printed even when it is empty.
    if (m_mieter && m_liste->isEmpty()) {
        MsgDlg(FP::kMsgKeinEintrag, MsgKind::Information);
        return;
    }
    report::Berichtstexte.BerichtTitel.clear();
    report::Berichtstexte.BerichtHaus = Vars->AktHausText;
    auto zeilen = std::make_shared<report::ReportRows>(listenZeilen(*m_liste));
    berichtDrucken(m_mieter ? QStringLiteral("TBAltPList") : QStringLiteral("TEAltPList"),
                   [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("ALTP"), zeilen.get()); });
}

bool TAltPListDlg::PersonBearbeiten(TMain_DM& dm, int& knr, bool mieter, const QList<int>& navigation, QWidget* parent)
{
    TEStammDlg dlg(dm, parent);
    for (const char* name : {"GeheZuBtn", mieter ? "NeuMieterBtn" : "EigWechselBtn"})
        if (auto* b = dlg.findChild<QPushButton*>(QString::fromLatin1(name)))
            b->hide();
    dlg.Modus = TVars::GetObjektArt(Vars->AktONR, dm.mainDatabase);
    bool frueher = false;
    int einheit = 0;
    TVars::SplitPersonKNR(knr, frueher, einheit);
    dlg.Einheit = einheit;
    dlg.BewKonto = mieter ? knr : 100000 + einheit * 100;
    dlg.EigKonto = mieter ? 200000 + einheit * 100 : knr;
    dlg.StartSeite = mieter ? TEStammDlg::SeiteBewohner : TEStammDlg::SeiteEigentuemer;
    dlg.FruehererBeteiligter = true;
    dlg.Navigationsliste = navigation.isEmpty() ? QList<int>{knr} : navigation;
    bool gespeichert = false;
    dlg.Bearbeiten(gespeichert);
    if (gespeichert)
        knr = mieter ? dlg.BewKonto : dlg.EigKonto;
    return gespeichert;
}

}
