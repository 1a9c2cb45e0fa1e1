#include "receivables/ui/TIndexMieteListForm.h"

#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/TVarsRoutines.h"
#include "core/datamod/TMain_DM.h"
#include "core/datamod/TU2_DM.h"
#include "core/db/Dataset.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/TNumberEdit.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Indexdateien.h"
#include "receivables/VPIDownload.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace indexliste {
const QString kSektion = QStringLiteral("INDEXMIETE");
const QString kErhAb = QStringLiteral("ERH_AB");
}
using indexliste::kErhAb;
using indexliste::kSektion;

TIndexMieteListForm::TIndexMieteListForm(TMain_DM& dm, TU2_DM& u2, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_dm(dm)
    , m_u2(u2)
    , m_liste(u2.IBDataSetBewIndexmiete)
    , m_anp(dm)
{
    setObjectName(QStringLiteral("IndexMieteListForm"));
    setWindowTitle(QStringLiteral("Indexmiete Anpassung"));
    aufbauen();
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("IndexMieteListForm"), this);
}

TIndexMieteListForm::~TIndexMieteListForm() = default;

void TIndexMieteListForm::aufbauen()
{
    auto* bar = new QHBoxLayout;
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    zurueck->setToolTip(QStringLiteral("Fenster schließen"));
    QPushButton* rund = Fensterteile::barButton(bar, this, QStringLiteral("BitBtnRundschreiben"), QStringLiteral("&Indexmietanpassung und Rundschreiben"),
                                                QKeySequence(QStringLiteral("Ctrl+R")));
    rund->setToolTip(QStringLiteral("Mieter per Rundschreiben über die Anpassung informieren"));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Liste drucken"), QKeySequence(QStringLiteral("Ctrl+L")));
    QPushButton* web = Fensterteile::barButton(bar, this, QStringLiteral("dxBarLargeButtonVPIWEB"), QStringLiteral("Aktuelle VPI Daten downloaden"));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    auto* oben = new QGridLayout;
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(320);
    m_haus->setMaxVisibleItems(30);
    m_monat = new QComboBox(this);
    m_monat->setObjectName(QStringLiteral("cxComboBoxMonat"));
    for (int m = 1; m <= 12; ++m)
        m_monat->addItem(Indexmietanpassung::monatsname(m), m);
    m_jahr = new QComboBox(this);
    m_jahr->setObjectName(QStringLiteral("cxComboBoxJahr"));
    m_schwelle = new TNumberEdit(this);
    m_schwelle->setObjectName(QStringLiteral("NumberEditProzSchwelle"));
    m_schwelle->setDisplayFormat(QStringLiteral("0.00 %"));
    m_schwelle->setMaximumWidth(90);
    m_ab = new QDateEdit(this);
    m_ab->setObjectName(QStringLiteral("DatumMEdit"));
    m_ab->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    m_ab->setCalendarPopup(true);
    oben->addWidget(new QLabel(QStringLiteral("Haus:"), this), 0, 0);
    oben->addWidget(m_haus, 0, 1, 1, 3);
    oben->addWidget(new QLabel(QStringLiteral("Mögliche Anpassung berechnen für:"), this), 1, 0);
    oben->addWidget(m_monat, 1, 1);
    oben->addWidget(m_jahr, 1, 2);
    oben->addWidget(new QLabel(QStringLiteral("Nur anpassen wenn prozentuale Veränderung >=  +/-"), this), 2, 0);
    oben->addWidget(m_schwelle, 2, 1);
    oben->addWidget(new QLabel(QStringLiteral("Anpassung gültig ab:"), this), 3, 0);
    oben->addWidget(m_ab, 3, 1);
    oben->setColumnStretch(4, 1);

    m_grid = new QTableWidget(0, 7, this);
    m_grid->setObjectName(QStringLiteral("cxGridBewIndexList"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Konto"), QStringLiteral("Name"), QStringLiteral("Zuletzt angep."),
                                       QStringLiteral("Proz. Veränderung"), QStringLiteral("Anp. möglich"), QStringLiteral("Angepasst")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [spalte, breite] : {std::pair{0, 45}, std::pair{1, 80}, std::pair{2, 200}, std::pair{3, 95}, std::pair{4, 115}, std::pair{5, 90}})
        m_grid->setColumnWidth(spalte, breite);

    auto* markieren = new QHBoxLayout;
    m_anzahl = new QLabel(QStringLiteral("0"), this);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    QPushButton* keine = Fensterteile::knopf(this, QStringLiteral("SpeedButton1"), QStringLiteral("Keine"), QStringLiteral("Keine Wohnung markieren"));
    QPushButton* moeglich = Fensterteile::knopf(this, QStringLiteral("cxButtonMarkiereAnpassung"), QStringLiteral("&Anp. möglich"),
                                                QStringLiteral("Markiere Wohnungen, in der eine Anpassung möglich ist"));
    markieren->addWidget(m_anzahl);
    markieren->addWidget(new QLabel(QStringLiteral("Wohnun(gen) ausgewählt.  Markiere:"), this));
    markieren->addWidget(keine);
    markieren->addWidget(moeglich);
    markieren->addStretch();

    m_infoKopf = new QLabel(QStringLiteral("Informationen zur Berechnung für:"), this);
    m_infoKopf->setObjectName(QStringLiteral("InfoKopf"));
    m_info = new QPlainTextEdit(this);
    m_info->setObjectName(QStringLiteral("cxDBMemoInfo"));
    m_info->setReadOnly(true);
    m_info->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_info->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_info->setMinimumHeight(170);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    m_status->setFrameShape(QFrame::StyledPanel);

    auto* v = new QVBoxLayout(this);
    v->addLayout(bar);
    v->addLayout(oben);
    v->addWidget(m_grid, 2);
    v->addLayout(markieren);
    v->addWidget(m_infoKopf);
    v->addWidget(m_info, 1);
    v->addWidget(m_status);
    resize(860, 680);

    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(rund, &QPushButton::clicked, this, [this] { BitBtnRundschreibenClick(); });
    connect(drucken, &QPushButton::clicked, this, [this] { PrintBtnClick(); });
    connect(web, &QPushButton::clicked, this, [this] { dxBarLargeButtonVPIWEBClick(); });
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(515); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, [this] { HausCBoxPropertiesEditValueChanged(); });
    connect(m_monat, &QComboBox::currentIndexChanged, this, [this] { cxComboBoxMonatPropertiesEditValueChanged(); });
    connect(m_jahr, &QComboBox::currentIndexChanged, this, [this] { cxComboBoxMonatPropertiesEditValueChanged(); });
    connect(m_schwelle, &QLineEdit::editingFinished, this, [this] { NumberEditProzSchwelleChange(); });
    connect(keine, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(moeglich, &QPushButton::clicked, this, [this] { cxButtonMarkiereAnpassungClick(); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { auswahlGeaendert(); });
    connect(m_grid, &QTableWidget::currentCellChanged, this, [this] { zeileGewaehlt(); });
}

QString TIndexMieteListForm::ordner() const
{
    return Ordner.isEmpty() && Vars ? Vars->DatenPfad : Ordner;
}

bool TIndexMieteListForm::HaeuserLaden()
{
    const auto haeuser = Indexmietanpassung::haeuser(m_dm.mainDatabase, Vars ? Vars->AktVerwNr : 0, Vars && Vars->AlleObjekte == 1);
    QSignalBlocker b(m_haus);
    m_haus->clear();
    for (const auto& h : haeuser)
        m_haus->addItem(h.text, h.onr);
    if (haeuser.isEmpty()) {
        MsgDlg(QStringLiteral("In den Bewohner Stammdaten wurden noch keine Indexmietverträge vereinbart. Keine Anpassungen möglich."),
               MsgKind::Information);
        return false;
    }
    const int i = Vars ? m_haus->findData(Vars->AktONR) : -1;
    m_haus->setCurrentIndex(std::max(0, i));
    return true;
}

int TIndexMieteListForm::exec()
{
    m_schwelle->setValue(IniFile(TVars::DomvIniFileName()).readFloat(kSektion, kErhAb, 1.0));
    m_schwelle->ShowValue();
    {
        QSignalBlocker b(m_jahr);
        m_jahr->clear();
        for (int j = 2000; j <= heute().year(); ++j)
            m_jahr->addItem(QString::number(j), j);
    }
    if (m_haus->count() == 0 && !HaeuserLaden())
        return QDialog::Rejected;
    monatSetzen(LastMonth, LastYear);
    statusSetzen();
    m_gezeigt = true;
    auswerten();
    return QDialog::exec();
}

void TIndexMieteListForm::monatSetzen(int monat, int jahr)
{
    QSignalBlocker a(m_monat);
    QSignalBlocker b(m_jahr);
    if (monat >= 1 && monat <= 12)
        m_monat->setCurrentIndex(monat - 1);
    int i = m_jahr->findData(jahr);
    if (i < 0 && jahr > 0) {
        m_jahr->addItem(QString::number(jahr), jahr);
        i = m_jahr->count() - 1;
    }
    if (i >= 0)
        m_jahr->setCurrentIndex(i);
    if (monat >= 1 && monat <= 12 && jahr > 0)
        m_ab->setDate(QDate(jahr, monat, 1).addMonths(3));
}

int TIndexMieteListForm::monat() const { return m_monat->currentIndex() + 1; }
int TIndexMieteListForm::jahr() const { return m_jahr->currentData().toInt(); }

void TIndexMieteListForm::statusSetzen()
{
    m_status->setText(QStringLiteral("Letzter bekannter VPI: ") + (LastMonth >= 1 && LastMonth <= 12 ? Indexmietanpassung::monatsname(LastMonth) : QString())
                      + u' ' + QString::number(LastYear));
}

void TIndexMieteListForm::done(int r)
{
    try {
        m_anp.abschliessen();
    } catch (const std::exception& e) {
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten. Bitte wiederholen Sie den Vorgang.\r\r") + QString::fromUtf8(e.what()), MsgKind::Error);
        return;
    }
    m_liste.close();
    m_schwelle->ParseText();
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(kSektion, kErhAb, QString::number(m_schwelle->Value()));
    TVars::SaveFormPos(QStringLiteral("IndexMieteListForm"), this);
    QDialog::done(r);
}

void TIndexMieteListForm::auswerten()
{
    if (!m_gezeigt || m_haus->count() == 0)
        return;
    const int onr = m_haus->currentData().toInt();
    if (Vars)
        Vars->LoadVZArten(onr, m_dm.mainDatabase);
    m_schwelle->ParseText();
    try {
        m_anp.auswerten(m_liste, onr, heute(), monat(), jahr(), m_schwelle->Value(), Indexmietberechnung::Indexwerte::aus(m_u2));
    } catch (const std::exception& e) {
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten. Bitte wiederholen Sie den Vorgang.\r\r") + QString::fromUtf8(e.what()), MsgKind::Error);
    }
    gridFuellen();
    cxButtonMarkiereAnpassungClick();
    m_info->setEnabled(false);
}

void TIndexMieteListForm::gridFuellen()
{
    QSignalBlocker b(m_grid);
    QSignalBlocker s(m_grid->selectionModel());
    m_grid->setRowCount(0);
    if (!m_liste.isOpen())
        return;
    const QIcon ja = style()->standardIcon(QStyle::SP_DialogApplyButton);
    const QIcon nein = style()->standardIcon(QStyle::SP_DialogCancelButton);
    for (int r = 0; r < m_liste.recordCount(); ++r) {
        m_grid->insertRow(r);
        const QVariant proz = m_liste.value(r, QStringLiteral("IM_ERHPROZ"));
        const QStringList werte{QStringLiteral("%1").arg(m_liste.value(r, QStringLiteral("ONR")).toInt(), 3, 10, QLatin1Char('0')),
                                m_liste.text(r, QStringLiteral("KNR")), m_liste.text(r, QStringLiteral("NAME")),
                                m_liste.text(r, QStringLiteral("ZULETZT_MMJJ")), proz.isNull() ? QString() : formatFloat(QStringLiteral("0.0"), proz.toDouble()),
                                QString(), QString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* i = new QTableWidgetItem(werte[c]);
            if (c == 4)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, i);
        }
        const bool moeglich = m_liste.value(r, QStringLiteral("IM_STATUS")).toInt() == 1;
        m_grid->item(r, 5)->setIcon(moeglich ? ja : nein);
        m_grid->item(r, 5)->setData(Qt::UserRole, moeglich);
        const bool angepasst = m_liste.value(r, QStringLiteral("DRUCKWAS")).toInt() == 1;
        if (angepasst)
            m_grid->item(r, 6)->setIcon(ja);
        m_grid->item(r, 6)->setData(Qt::UserRole, angepasst);
    }
}

void TIndexMieteListForm::zeileGewaehlt()
{
    const int r = m_grid->currentRow();
    if (r < 0 || !m_liste.isOpen() || r >= m_liste.recordCount()) {
        m_infoKopf->setText(QStringLiteral("Informationen zur Berechnung für:"));
        m_info->clear();
        return;
    }
    m_infoKopf->setText(QStringLiteral("Informationen zur Berechnung für: ") + m_liste.text(r, QStringLiteral("KNR")) + u' '
                        + m_liste.text(r, QStringLiteral("NAME")));
    m_info->setPlainText(m_liste.value(r, QStringLiteral("IM_INFO")).toString().replace(u'\r', u'\n'));
    m_info->setEnabled(true);
}

void TIndexMieteListForm::auswahlGeaendert()
{
    m_anzahl->setText(QString::number(m_grid->selectionModel()->selectedRows().size()));
}

void TIndexMieteListForm::HausCBoxPropertiesEditValueChanged()
{
    auswerten();
}

void TIndexMieteListForm::cxComboBoxMonatPropertiesEditValueChanged()
{
    if (!m_gezeigt)
        return;
    const QDate h = heute();
    if (jahr() > h.year() || (jahr() == h.year() && monat() > h.month()))
        MsgDlg(QStringLiteral("Das Datum liegt in der Zukunft. Noch kein Index vorhanden."), MsgKind::Information);
    auswerten();
}

void TIndexMieteListForm::NumberEditProzSchwelleChange()
{
    auswerten();
}

void TIndexMieteListForm::cxButtonMarkiereAnpassungClick()
{
    QSignalBlocker b(m_grid);
    m_grid->clearSelection();
    const QList<int> rows = Indexmietanpassung::moeglich(m_liste);
    for (int r : rows)
        m_grid->selectionModel()->select(m_grid->model()->index(r, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (!rows.isEmpty())
        m_grid->setCurrentCell(rows.first(), 0, QItemSelectionModel::NoUpdate);
    auswahlGeaendert();
    zeileGewaehlt();
}

void TIndexMieteListForm::SpeedButton1Click()
{
    m_grid->clearSelection();
}

void TIndexMieteListForm::BitBtnRundschreibenClick()
{
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        if (m_liste.isOpen() && i.row() < m_liste.recordCount() && m_liste.value(i.row(), QStringLiteral("IM_STATUS")).toInt() == 1)
            rows << i.row();
    if (rows.isEmpty()) {
        MsgDlg(Indexmietanpassung::kMsgKeineMarkiert, MsgKind::Information);
        return;
    }
    if (MsgDlg(Indexmietanpassung::frage(int(rows.size()), monat(), jahr()), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    std::sort(rows.begin(), rows.end());
    try {
        m_anp.anpassen(m_liste, rows, heute(), m_ab->date(), monat(), jahr());
    } catch (const std::exception& e) {
        MsgDlg(QStringLiteral("Ein Fehler ist aufgetreten. Bitte wiederholen Sie den Vorgang.\r\r") + QString::fromUtf8(e.what()), MsgKind::Error);
        return;
    }
    gridFuellen();
    auswahlGeaendert();
    // The circular letter belongs to the correspondence; it offers the accounts marked by DRUCKWAS.
    CommandCall call;
    call.onr = m_haus->currentData().toInt();
    call.knr = m_liste.value(rows.last(), QStringLiteral("KNR")).toInt();
    call.modus = 0;
    call.titel = Indexmietanpassung::monatsname(monat()) + u' ' + QString::number(jahr());
    CommandRegistry::instance().run(QStringLiteral("ErhoehungRundschreiben"), QStringLiteral("Indexmietanpassung und Rundschreiben"), call);
}

void TIndexMieteListForm::dxBarLargeButtonVPIWEBClick()
{
    int j = 0, m = 0;
    QString hinweis;
    const QString fehler =
        VPIDownload::aktualisieren(ordner(), j, m, &hinweis, DownloadUrl.isEmpty() ? VPIDownload::adresse() : DownloadUrl);
    if (!fehler.isEmpty()) {
        MsgDlg(VPIDownload::fehlerText(fehler), MsgKind::Information);
        return;
    }
    MsgDlg(VPIDownload::kMsgErfolg + (hinweis.isEmpty() ? QString() : QStringLiteral("\r\r") + hinweis), MsgKind::Information);
    int lj = 0, lm = 0;
    m_u2.LoadIndexTables(lj, lm, ordner());
    LastYear = j;
    LastMonth = m;
    monatSetzen(m, j);
    statusSetzen();
    auswerten();
}

void TIndexMieteListForm::PrintBtnClick()
{
    const QStringList felder{QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("NAME"), QStringLiteral("ZULETZT"),
                             QStringLiteral("IM_ERHPROZ"), QStringLiteral("MOEGLICH"), QStringLiteral("ANGEPASST"), QStringLiteral("IM_INFO")};
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    if (m_liste.isOpen())
        for (int r = 0; r < m_liste.recordCount(); ++r)
            zeilen->append({m_liste.value(r, QStringLiteral("ONR")), m_liste.text(r, QStringLiteral("KNR")), m_liste.text(r, QStringLiteral("NAME")),
                            m_liste.text(r, QStringLiteral("ZULETZT_MMJJ")), m_liste.value(r, QStringLiteral("IM_ERHPROZ")),
                            m_liste.value(r, QStringLiteral("IM_STATUS")).toInt() == 1 ? QStringLiteral("ja") : QStringLiteral("nein"),
                            m_liste.value(r, QStringLiteral("DRUCKWAS")).toInt() == 1 ? QStringLiteral("ja") : QString(),
                            m_liste.value(r, QStringLiteral("IM_INFO")).toString().replace(u'\r', u'\n')});
    const QString haus = QStringLiteral("Haus: ") + m_haus->currentText();
    const QString stand = QStringLiteral("Indexstand: ") + m_monat->currentText() + u' ' + m_jahr->currentText();
    const auto ausgabe = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& t, const report::ReportBinder& b) { berichtWaehlen(t, b, this); });
    ausgabe(QStringLiteral("TIndexErhListe"), [zeilen, haus, stand](report::Report& r) {
        r.setDataSource(QStringLiteral("INDEXMIETE"), zeilen.get());
        const std::pair<const char*, QString> texte[] = {{"Haus", haus}, {"Stand", stand}};
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
                e->text = text;
    });
}

void TIndexMieteListForm::Befehl(QWidget* parent)
{
    if (!Main_DM || !U2_DM)
        return;
    TIndexMieteListForm f(*Main_DM, *U2_DM, parent);
    if (!f.HaeuserLaden())
        return;
    Indexdateien::festeDateienAnlegen(f.ordner());
    if (!U2_DM->LoadIndexTables(f.LastYear, f.LastMonth, f.ordner())) {
        MsgDlg(QStringLiteral("Anpassungen für Indexmieten können nicht berechnet werden, da keine Indexdatenbank vorhanden ist. "
                              "Es wird nun versucht die Datenbank herunterzuladen."),
               MsgKind::Information);
        int j = 0, m = 0;
        QString hinweis;
        const QString fehler = VPIDownload::aktualisieren(f.ordner(), j, m, &hinweis);
        if (!fehler.isEmpty()) {
            MsgDlg(VPIDownload::fehlerText(fehler), MsgKind::Information);
            return;
        }
        MsgDlg(VPIDownload::kMsgErfolg + (hinweis.isEmpty() ? QString() : QStringLiteral("\r\r") + hinweis), MsgKind::Information);
        if (!U2_DM->LoadIndexTables(f.LastYear, f.LastMonth, f.ordner()))
            return;
    }
    f.exec();
}

}
