#include "receivables/ui/TGeldAnpDlg.h"

#include "accounting/Buchungsroutinen.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/ui/TInputBetragVZweckDlg.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kWIPL = QStringLiteral("WIPL");
const QStringList kDiffs{QStringLiteral("0"),  QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),  QStringLiteral("4"),
                         QStringLiteral("5"),  QStringLiteral("10"), QStringLiteral("15"), QStringLiteral("20"), QStringLiteral("25"),
                         QStringLiteral("30"), QStringLiteral("35"), QStringLiteral("40"), QStringLiteral("45"), QStringLiteral("50")};

double zahlText(const QString& s, bool* ok)
{
    return QString(s).trimmed().replace(u',', u'.').toDouble(ok);
}
}

TGeldAnpDlg::TGeldAnpDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_dm(dm)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("GeldAnpDlg"));
    auto* bar = new QHBoxLayout;
    m_anpassen = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Anpassen"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_anpassen->setToolTip(QStringLiteral("Vorauszahlungen anpassen und in die Stammdaten übernehmen"));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Drucken"), QKeySequence(QStringLiteral("Ctrl+D")));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"), QKeySequence(QStringLiteral("Ctrl+Z")));
    m_aendern = Fensterteile::barButton(bar, this, QStringLiteral("EditBtn"), QStringLiteral("Ä&ndern"), QKeySequence(QStringLiteral("Ctrl+N")));
    QPushButton* loeschen = Fensterteile::barButton(bar, this, QStringLiteral("DelBtn"), QStringLiteral("&Löschen"), QKeySequence(QStringLiteral("Ctrl+L")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausListCBox"));
    m_haus->setMinimumWidth(320);
    auto* oben = new QHBoxLayout;
    oben->addWidget(new QLabel(QStringLiteral("Haus:"), this));
    oben->addWidget(m_haus);
    oben->addStretch();

    m_grid = new QTableWidget(0, 8, this);
    m_grid->setObjectName(QStringLiteral("cxGridGeldAnp"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Wohnung"), QStringLiteral("Art"), QStringLiteral("Betrag"),
                                       QStringLiteral("Ang."), QStringLiteral("Sollgestellt"), QStringLiteral("ONR"), QStringLiteral("KNR")});
    m_grid->setColumnHidden(6, true);
    m_grid->setColumnHidden(7, true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    m_grid->setColumnWidth(0, 200);
    m_grid->setColumnWidth(1, 220);
    QPushButton* alle = Fensterteile::knopf(this, QStringLiteral("SpeedButton1"), QStringLiteral("A"), QStringLiteral("Alle Lastschriften markieren"));
    QPushButton* keine = Fensterteile::knopf(this, QStringLiteral("SpeedButton2"), QStringLiteral("K"), QStringLiteral("Keine Lastschriften markieren"));

    m_spitze = new QCheckBox(this);
    m_spitze->setObjectName(QStringLiteral("CheckBox1"));
    m_monate = new QComboBox(this);
    m_monate->setObjectName(QStringLiteral("MonateCBox"));
    for (int i = 1; i <= 36; ++i)
        m_monate->addItem(QString::number(i));
    m_text = Fensterteile::edit(this, QStringLiteral("Edit1"), 40);
    m_diff = new QComboBox(this);
    m_diff->setObjectName(QStringLiteral("DiffCBox"));
    m_diff->addItems(kDiffs);
    m_diff->setEditable(true);
    m_diff2 = new QComboBox(this);
    m_diff2->setObjectName(QStringLiteral("Diff2CBox"));
    m_diff2->addItems(kDiffs);
    m_diff2->setEditable(true);
    m_anpassCheck = new QCheckBox(QStringLiteral("Nur Anpassen wenn sich der neue Betrag um mehr als "), this);
    m_anpassCheck->setObjectName(QStringLiteral("AnpassCheckBox"));
    m_gn = new QRadioButton(QStringLiteral("Guth. && Nachz."), this);
    m_gn->setObjectName(QStringLiteral("GNRButton"));
    m_nur = new QRadioButton(QStringLiteral("Nur Nachz."), this);
    m_nur->setObjectName(QStringLiteral("NRButton"));
    m_monat = new QSpinBox(this);
    m_monat->setObjectName(QStringLiteral("DateTimePickerMonat"));
    m_monat->setRange(1, 12);
    m_jahr = new QSpinBox(this);
    m_jahr->setObjectName(QStringLiteral("DateTimePickerJahr"));
    m_jahr->setRange(1990, 2100);
    const QString geld = Vars ? Vars->Geldsymbol : QString();
    auto* g = new QGridLayout;
    g->addWidget(m_spitze, 0, 0, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Monate rückwirkend:"), this), 1, 0);
    g->addWidget(m_monate, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Sollst.Text:"), this), 1, 2);
    g->addWidget(m_text, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nur Sollstellen wenn Diff.>="), this), 2, 0);
    g->addWidget(m_diff, 2, 1);
    g->addWidget(new QLabel(geld, this), 2, 2);
    g->addWidget(m_gn, 2, 3);
    g->addWidget(m_nur, 2, 4);
    auto* anpass = new QHBoxLayout;
    anpass->addWidget(m_anpassCheck);
    anpass->addWidget(m_diff2);
    anpass->addWidget(new QLabel(QStringLiteral("EUR vom Betrag in den Stammdaten unterscheidet"), this));
    anpass->addStretch();
    auto* ab = new QHBoxLayout;
    ab->addWidget(new QLabel(QStringLiteral("Anpassen ab Monat:"), this));
    ab->addWidget(m_monat);
    ab->addWidget(m_jahr);
    ab->addWidget(new QLabel(QStringLiteral("(=neue Staffel)"), this));
    ab->addStretch();
    auto* mark = new QHBoxLayout;
    mark->addWidget(alle);
    mark->addWidget(keine);
    mark->addStretch();
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("StatusBar"));

    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addLayout(oben);
    l->addWidget(m_grid, 1);
    l->addLayout(mark);
    l->addLayout(g);
    l->addLayout(anpass);
    l->addLayout(ab);
    l->addWidget(m_anzahl);
    setMinimumSize(990, 720);
    setMaximumSize(2048, 2048);

    auto gs = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(m_anpassen, &QPushButton::clicked, this, gs([this] { OKBtnClick(); }));
    connect(drucken, &QPushButton::clicked, this, gs([this] { PrintBtnClick(); }));
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_aendern, &QPushButton::clicked, this, gs([this] { EditBtnClick(); }));
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, gs([this] { EditBtnClick(); }));
    connect(loeschen, &QPushButton::clicked, this, gs([this] { DelBtnClick(); }));
    connect(hilfe, &QPushButton::clicked, this, [this] { showHelp(Modus == 3 ? 201 : 53); });
    connect(alle, &QPushButton::clicked, m_grid, &QTableWidget::selectAll);
    connect(keine, &QPushButton::clicked, m_grid, &QTableWidget::clearSelection);
    connect(m_haus, &QComboBox::currentIndexChanged, this, gs([this] { HausListCBoxChange(); }));
    TVars::ApplyVistaLook(this);
}

TGeldAnpDlg::~TGeldAnpDlg() = default;

int TGeldAnpDlg::exec()
{
    setWindowTitle(Modus == 3 ? QStringLiteral("Hausgeld der Eigentümer aufgrund des Wirtschaftsplans anpassen")
                              : QStringLiteral("Nebenkosten der Bewohner aufgrund der Nebenkostenabrechnung anpassen"));
    m_spitze->setText(Modus == 3 ? QStringLiteral("Hausgelddifferenz rückwirkend sollstellen (Abrechnungsspitze)")
                                 : QStringLiteral("BK/HK Differenz rückwirkend sollstellen"));
    m_aendern->setVisible(Modus != 3);
    TVars::LoadFormPos(QStringLiteral("GeldAnpDlg"), this);
    m_monat->setValue(heute().month());
    m_jahr->setValue(heute().year());
    TDM_2::EntryList haeuser;
    int haus = Vars ? Vars->AktONR : 0;
    const int index = m_dm2.FillHausList(haeuser, haus, -1);
    {
        QSignalBlocker b(m_haus);
        FillEntryCombo(*m_haus, haeuser, std::max(index, 0));
    }
    listeLaden();
    einstellungenLesen();
    m_bereit = true;
    return QDialog::exec();
}

void TGeldAnpDlg::done(int r)
{
    einstellungenSchreiben();
    TVars::SaveFormPos(QStringLiteral("GeldAnpDlg"), this);
    QDialog::done(r);
}

void TGeldAnpDlg::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        Kundenwunsch();
        return;
    }
    QDialog::keyPressEvent(e);
}

void TGeldAnpDlg::Kundenwunsch()
{
    m_kundenwunsch = true;
    m_anpassen->setText(QStringLiteral("&Anpassen (Kundenwunsch)"));
}

void TGeldAnpDlg::einstellungenLesen()
{
    IniFile ini(TVars::DomvIniFileName());
    m_text->setText(ini.readString(kWIPL, n(QStringLiteral("SOLLT"))));
    m_monate->setCurrentIndex(std::clamp(ini.readInteger(kWIPL, n(QStringLiteral("ANZMONATE")), 0), 0, 35));
    auto betrag = [&](QComboBox* c, const QString& key) {
        const QString s = ini.readString(kWIPL, key, QStringLiteral("5"));
        bool ok = false;
        const double d = zahlText(s, &ok);
        c->setCurrentText(ok ? formatFloat(QStringLiteral("0.##"), d) : QStringLiteral("5"));
    };
    betrag(m_diff, n(QStringLiteral("ABEUR")));
    betrag(m_diff2, n(QStringLiteral("ANPASSABEUR")));
    m_anpassCheck->setChecked(ini.readBool(kWIPL, n(QStringLiteral("ANPASS")), false));
    m_spitze->setChecked(ini.readBool(kWIPL, n(QStringLiteral("SPITZEJA")), false));
    (ini.readBool(kWIPL, n(QStringLiteral("GN")), false) ? m_gn : m_nur)->setChecked(true);
}

void TGeldAnpDlg::einstellungenSchreiben()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeString(kWIPL, n(QStringLiteral("SOLLT")), m_text->text());
    ini.writeInteger(kWIPL, n(QStringLiteral("ANZMONATE")), m_monate->currentIndex());
    bool ok = false;
    if (const double d = zahlText(m_diff->currentText(), &ok); ok)
        ini.writeString(kWIPL, n(QStringLiteral("ABEUR")), QString::number(d));
    if (const double d = zahlText(m_diff2->currentText(), &ok); ok)
        ini.writeString(kWIPL, n(QStringLiteral("ANPASSABEUR")), QString::number(d));
    ini.writeBool(kWIPL, n(QStringLiteral("ANPASS")), m_anpassCheck->isChecked());
    ini.writeBool(kWIPL, n(QStringLiteral("SPITZEJA")), m_spitze->isChecked());
    ini.writeBool(kWIPL, n(QStringLiteral("GN")), m_gn->isChecked());
}

void TGeldAnpDlg::HausListCBoxChange()
{
    if (!m_bereit)
        return;
    listeLaden();
}

void TGeldAnpDlg::listeLaden()
{
    const int onr = m_haus->currentData().toInt();
    if (Vars)
        Vars->LoadVZArten(onr, m_dm.mainDatabase);
    Geldanpassung g(m_dm, *Vars);
    m_zeilen = g.liste(onr, Modus);
    m_anzahl->setText(QStringLiteral(" Anzahl: ") + QString::number(m_zeilen.size()));
    zeigen();
}

void TGeldAnpDlg::zeigen()
{
    QSignalBlocker b(m_grid);
    m_grid->setRowCount(0);
    for (const auto& z : m_zeilen) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QStringList werte{z.name, z.wohnung, Geldanpassung::artText(z.art), formatFloat(QStringLiteral("#,##0.00"), z.betrag),
                                z.status, z.sollgest, QString::number(z.onr), QString::number(z.knr)};
        for (int c = 0; c < werte.size(); ++c) {
            auto* i = new QTableWidgetItem(werte[c]);
            if (c == 3)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, i);
        }
    }
}

QList<int> TGeldAnpDlg::auswahl() const
{
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TGeldAnpDlg::OKBtnClick()
{
    Geldanpassung::Vorgabe v;
    v.modus = Modus;
    v.rueckwirkend = m_spitze->isChecked();
    if (v.rueckwirkend && m_monate->currentIndex() < 0) {
        MsgDlg(Geldanpassung::kMsgMonate, MsgKind::Information);
        return;
    }
    if (m_anpassCheck->isChecked()) {
        bool ok = false;
        v.aenderung = zahlText(m_diff2->currentText(), &ok);
        if (!ok) {
            MsgDlg(QStringLiteral("Bitte einen gültigen Betrag eingeben."), MsgKind::Information);
            return;
        }
        v.nurAbAenderung = true;
    }
    if (m_zeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    if (m_zeilen.last().status == QLatin1String("J")
        && MsgDlg(Geldanpassung::kFrageErneut, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    v.monate = m_monate->currentIndex() + 1;
    bool ok = false;
    v.mindestDiff = int(zahlText(m_diff->currentText(), &ok));
    if (!ok)
        v.mindestDiff = 0;
    v.ab = QDate(m_jahr->value(), m_monat->value(), 1);
    v.gutschriften = m_gn->isChecked();
    v.text = m_text->text().trimmed();
    v.kundenwunsch = m_kundenwunsch;
    v.geldsymbol = Vars ? Vars->Geldsymbol : QString();
    v.sepa = SEPAFormat;
    QList<int> rows = auswahl();
    // One selected line or none: every line.
    if (rows.size() <= 1) {
        rows.clear();
        for (int i = 0; i < m_zeilen.size(); ++i)
            rows << i;
    }
    QList<Geldanpassung::Zeile> zeilen;
    for (int r : rows)
        zeilen << m_zeilen[r];
    const int onr = m_haus->currentData().toInt();
    Geldanpassung g(m_dm, *Vars);
    if (Modus == 3 && v.rueckwirkend && g.nichtGetrennt(onr, zeilen, heute())
        && MsgDlg(Geldanpassung::kFrageNichtGetrennt, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    Buchungsroutinen routinen(m_dm.mainDatabase, *Vars);
    const Geldanpassung::Ergebnis e = g.ausfuehren(routinen, onr, zeilen, v, heute());
    for (int i = 0; i < rows.size(); ++i)
        m_zeilen[rows[i]] = zeilen[i];
    zeigen();
    MsgDlg(Geldanpassung::abschluss(e, v), e.fehler.isEmpty() ? MsgKind::Information : MsgKind::Warning);
}

void TGeldAnpDlg::EditBtnClick()
{
    if (Modus == 3)
        return;
    if (m_zeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    const int row = std::max(0, m_grid->currentRow());
    TInputBetragVZweckDlg dlg(this);
    dlg.BetragCheckBox->setChecked(true);
    for (QWidget* w : std::initializer_list<QWidget*>{dlg.BuTextCheckBox, dlg.Edit1, dlg.cbVZweckEdit, dlg.edVZweck1, dlg.edVZweck2})
        w->hide();
    double betrag = m_zeilen[row].betrag;
    if (!dlg.Execute(betrag, false))
        return;
    m_zeilen[row].betrag = betrag;
    zeigen();
}

void TGeldAnpDlg::DelBtnClick()
{
    if (m_zeilen.isEmpty()) {
        Fensterteile::listeLeer();
        return;
    }
    QList<int> rows = auswahl();
    if (rows.isEmpty())
        rows << std::max(0, m_grid->currentRow());
    const QString frage = rows.size() == 1 ? QStringLiteral("Markierten Datensatz wirklich löschen?")
                                           : QStringLiteral("Wollen Sie alle markierten Positionen wirklich löschen?");
    if (MsgDlg(frage, MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    QList<Geldanpassung::Zeile> weg;
    for (int r : rows)
        weg << m_zeilen[r];
    Geldanpassung(m_dm, *Vars).loeschen(m_haus->currentData().toInt(), weg);
    // Every line of a deleted account goes, its other kind too.
    QSet<int> konten;
    for (const auto& z : weg)
        konten.insert(z.knr);
    m_zeilen.erase(std::remove_if(m_zeilen.begin(), m_zeilen.end(), [&](const Geldanpassung::Zeile& z) { return konten.contains(z.knr); }),
                   m_zeilen.end());
    zeigen();
}

void TGeldAnpDlg::PrintBtnClick()
{
    const QStringList felder{QStringLiteral("ONR"), QStringLiteral("KNR"), QStringLiteral("NAME"), QStringLiteral("WOHNUNG"),
                             QStringLiteral("ART"), QStringLiteral("BETRAG"), QStringLiteral("STATUS"), QStringLiteral("SOLLGEST")};
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (const auto& z : m_zeilen)
        zeilen->append({z.onr, z.knr, z.name, z.wohnung, Geldanpassung::artText(z.art), z.betrag, z.status, z.sollgest});
    const QString titel = windowTitle();
    const QString haus = QStringLiteral("Haus: ") + m_haus->currentText();
    const auto ausgabe = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& t, const report::ReportBinder& b) { berichtWaehlen(t, b, this); });
    ausgabe(QStringLiteral("THausgAnpass"), [zeilen, titel, haus](report::Report& r) {
        r.setDataSource(QStringLiteral("NKANPASS"), zeilen.get());
        const std::pair<const char*, QString> texte[] = {{"Titel", titel}, {"Haus", haus}};
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
                e->text = text;
    });
}

}
