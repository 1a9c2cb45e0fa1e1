#include "receivables/ui/TMietErhDlg.h"

#include "accounting/Buchungsroutinen.h"
#include "core/CommandRegistry.h"
#include "core/DisplayFormat.h"
#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "core/datamod/TMain_DM.h"
#include "core/db/Database.h"
#include "core/report/Report.h"
#include "core/report/ReportData.h"
#include "core/ui/TNumberEdit.h"
#include "core/ui/EntryCombo.h"
#include "masterdata/ui/Fensterteile.h"
#include "receivables/Mieterhoehung.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {

const QString kMEH = QStringLiteral("MEH");
const QString kDatum = QStringLiteral("dd.MM.yyyy");

QString geld() { return Vars ? Vars->Geldsymbol : QString(); }

// The first "DM" of a text becomes the currency symbol.
QString mitWaehrung(QString s)
{
    const int i = s.indexOf(QStringLiteral("DM"));
    if (i >= 0)
        s.replace(i, 2, geld());
    return s;
}

const char* const kRegeln[] = {"Neuer Betrag = Alte Miete ± DM pro Schlüssel", "Neuer Betrag = ± DM pro Schlüssel",
                               "Neuer Betrag = Alter Betrag ± Prozent", "Neuer Betrag = Alter Betrag ± Festbetrag",
                               "Neuer Betrag = Festbetrag"};
const char* const kBeispiele[] = {"Beispiel: Alter Betrag + 0,25 DM pro m² Wohnfläche", "Beispiel: Neuer Betrag beträgt 18,50 DM pro m² Wohnfläche",
                                  "Beispiel: Alter Betrag wird um 10 Prozent erhöht", "Beispiel: Alten Betrag um DM 120 erhöhen",
                                  "Beispiel: Neuer Betrag beträgt 880,- DM"};
const char* const kRundungen[] = {"Nicht Runden", "0,10 DM", "Ganze DM", "Volle 5 DM", "Volle 10 DM"};

}

TMietErhDlg::TMietErhDlg(TMain_DM& dm, TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
    , m_dm(dm)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("MietErhDlg"));
    setWindowTitle(QStringLiteral("Miete, Nebenkosten oder Hausgeld erhöhen"));
    aufbauen();
    TVars::ApplyVistaLook(this);
    TVars::LoadFormPos(QStringLiteral("MietErhDlg"), this);
}

TMietErhDlg::~TMietErhDlg() = default;

void TMietErhDlg::aufbauen()
{
    auto* bar = new QHBoxLayout;
    QPushButton* erhoehen = Fensterteile::barButton(bar, this, QStringLiteral("BitBtn1"), QStringLiteral("&Erhöhen/Anpassen"), QKeySequence(QStringLiteral("Ctrl+E")));
    QPushButton* rund = Fensterteile::barButton(bar, this, QStringLiteral("BitBtn2"), QStringLiteral("&Rundschreiben"), QKeySequence(QStringLiteral("Ctrl+R")));
    rund->setToolTip(QStringLiteral("per Rundschreiben über die Erhöhungen informieren"));
    QPushButton* drucken = Fensterteile::barButton(bar, this, QStringLiteral("PrintBtn"), QStringLiteral("&Liste drucken"), QKeySequence(QStringLiteral("Ctrl+L")));
    QPushButton* zurueck = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Zurück"), QKeySequence(QStringLiteral("Ctrl+Z")));
    QPushButton* hilfe = Fensterteile::barButton(bar, this, QStringLiteral("HelpBtn"), QStringLiteral("&Hilfe"), QKeySequence(Qt::Key_F1));
    bar->addStretch();

    // House, side and position.
    auto* oben = new QGridLayout;
    m_haus = new QComboBox(this);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(320);
    QPushButton* hausSuche = Fensterteile::hausSucheKnopf(this);
    m_bew = new QRadioButton(QStringLiteral("Bewohner"), this);
    m_bew->setObjectName(QStringLiteral("BewRButton"));
    m_eig = new QRadioButton(QStringLiteral("Eigentümer"), this);
    m_eig->setObjectName(QStringLiteral("EigRButton"));
    m_pos = new QComboBox(this);
    m_pos->setObjectName(QStringLiteral("PosCBox"));
    m_ohneStaffel = new QLabel(QStringLiteral("(Alle Wohnungen ohne Staffelmietvertrag)"), this);
    oben->addWidget(new QLabel(QStringLiteral("Haus:"), this), 0, 0);
    oben->addWidget(m_haus, 0, 1);
    oben->addWidget(hausSuche, 0, 2);
    oben->addWidget(m_bew, 0, 3);
    oben->addWidget(m_eig, 0, 4);
    oben->addWidget(new QLabel(QStringLiteral("Position:"), this), 1, 0);
    oben->addWidget(m_pos, 1, 1);
    oben->addWidget(m_ohneStaffel, 1, 2, 1, 3);
    oben->setColumnStretch(5, 1);

    m_grid = new QTableWidget(0, 7, this);
    m_grid->setObjectName(QStringLiteral("cxGridMietErh"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("Haus"), QStringLiteral("Whg."), QStringLiteral("Bezeichnung"), QStringLiteral("Name"),
                                       QStringLiteral("Betrag"), QStringLiteral("Erhöhung ab"), QStringLiteral("Neuer Betrag")});
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::MultiSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(true);
    for (const auto& [spalte, breite] : {std::pair{0, 45}, std::pair{1, 45}, std::pair{2, 110}, std::pair{3, 170}, std::pair{4, 80},
                                         std::pair{5, 85}})
        m_grid->setColumnWidth(spalte, breite);
    auto* markieren = new QHBoxLayout;
    QPushButton* alle = Fensterteile::knopf(this, QStringLiteral("AlleSButton"), QStringLiteral("&A"), QStringLiteral("Alle markieren"));
    QPushButton* keine = Fensterteile::knopf(this, QStringLiteral("SpeedButton1"), QStringLiteral("&K"), QStringLiteral("Keine markieren"));
    m_anzahl = new QLabel(QStringLiteral("0"), this);
    m_anzahl->setObjectName(QStringLiteral("AnzahlLabel"));
    markieren->addWidget(alle);
    markieren->addWidget(keine);
    markieren->addWidget(m_anzahl);
    markieren->addWidget(new QLabel(QStringLiteral("Wohnungen ausgewählt."), this));
    markieren->addStretch();

    // The rule and its inputs.
    auto* regelGruppe = new QGroupBox(QStringLiteral("Art der Erhöhung"), this);
    m_regel = new QComboBox(regelGruppe);
    m_regel->setObjectName(QStringLiteral("ComboBox1"));
    for (const char* r : kRegeln)
        m_regel->addItem(mitWaehrung(QString::fromUtf8(r)));
    m_beispiel = new QLabel(regelGruppe);
    m_beispiel->setObjectName(QStringLiteral("Label4"));
    m_panels = new QStackedWidget(regelGruppe);
    QStringList rundungen;
    for (const char* r : kRundungen)
        rundungen << mitWaehrung(QString::fromUtf8(r));
    int rundungNr = 0;
    auto betrag = [&](QWidget* p, int i) {
        m_betrag[i] = new TNumberEdit(p);
        m_betrag[i]->setObjectName(QStringLiteral("NumberEdit%1").arg(i + 1));
        m_betrag[i]->setDisplayFormat(QStringLiteral(",0.0000"));
        return m_betrag[i];
    };
    auto rundung = [&](QWidget* p, const char* name) {
        auto* c = new QComboBox(p);
        c->setObjectName(QLatin1String(name));
        c->addItems(rundungen);
        m_rundung[rundungNr++] = c;
        return c;
    };
    const char* betragText[] = {"Betrag pro Einheit:", "Betrag pro Einheit:", "Prozent:", "Betrag:", "Neuer Betrag:"};
    for (int i = 0; i < 5; ++i) {
        auto* p = new QWidget(m_panels);
        auto* f = new QFormLayout(p);
        f->addRow(QString::fromUtf8(betragText[i]), betrag(p, i));
        if (i == 0) {
            m_schluessel0 = new QComboBox(p);
            m_schluessel0->setObjectName(QStringLiteral("ComboBox2"));
            f->addRow(QStringLiteral("Schlüssel:"), m_schluessel0);
            f->addRow(QStringLiteral("Runden:"), rundung(p, "ComboBox3"));
        } else if (i == 1) {
            m_schluessel1 = new QComboBox(p);
            m_schluessel1->setObjectName(QStringLiteral("ComboBox4"));
            f->addRow(QStringLiteral("Schlüssel:"), m_schluessel1);
            f->addRow(QStringLiteral("Runden:"), rundung(p, "ComboBox5"));
        } else if (i == 2) {
            f->addRow(QStringLiteral("Runden:"), rundung(p, "ComboBox7"));
        }
        m_panels->addWidget(p);
    }
    m_ab = new QDateEdit(regelGruppe);
    m_ab->setObjectName(QStringLiteral("DatumMEdit"));
    m_ab->setCalendarPopup(true);
    m_ab->setDisplayFormat(kDatum);
    auto* rg = new QFormLayout(regelGruppe);
    rg->addRow(QStringLiteral("Regel:"), m_regel);
    rg->addRow(QString(), m_beispiel);
    rg->addRow(m_panels);
    rg->addRow(QStringLiteral("Erhöhung gültig ab:"), m_ab);

    // The retroactive posting.
    auto* rueckGruppe = new QGroupBox(this);
    m_rueck = new QCheckBox(QStringLiteral("Erhöhung rückwirkend für Mon./Jahr"), rueckGruppe);
    m_rueck->setObjectName(QStringLiteral("CheckBox1"));
    auto monatBox = [&](const char* name) {
        auto* c = new QComboBox(rueckGruppe);
        c->setObjectName(QLatin1String(name));
        for (int m = 1; m <= 12; ++m)
            c->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')), m);
        return c;
    };
    m_vonMonat = monatBox("VonMonatCBox");
    m_bisMonat = monatBox("BisMonatCBox");
    m_vonJahr = new QComboBox(rueckGruppe);
    m_vonJahr->setObjectName(QStringLiteral("VonJahrCBox"));
    m_bisJahr = new QComboBox(rueckGruppe);
    m_bisJahr->setObjectName(QStringLiteral("BisJahrCBox"));
    m_monate = new QLabel(rueckGruppe);
    m_monate->setObjectName(QStringLiteral("MonateLabel"));
    m_text = Fensterteile::edit(rueckGruppe, QStringLiteral("Edit1"), 50);
    m_text->setText(QStringLiteral("Nachzahlung aus Erhöhung"));
    m_diff = new QComboBox(rueckGruppe);
    m_diff->setObjectName(QStringLiteral("DiffCBox"));
    m_diff->setEditable(true);
    for (int d = 5; d <= 50; d += 5)
        m_diff->addItem(QString::number(d));
    auto* rz = new QGridLayout(rueckGruppe);
    rz->addWidget(m_rueck, 0, 0, 1, 6);
    rz->addWidget(m_vonMonat, 1, 0);
    rz->addWidget(m_vonJahr, 1, 1);
    rz->addWidget(new QLabel(QStringLiteral("bis einschl."), rueckGruppe), 1, 2);
    rz->addWidget(m_bisMonat, 1, 3);
    rz->addWidget(m_bisJahr, 1, 4);
    rz->addWidget(m_monate, 4, 0, 1, 6);
    rz->addWidget(new QLabel(QStringLiteral("Buchungstext:"), rueckGruppe), 2, 0);
    rz->addWidget(m_text, 2, 1, 1, 5);
    rz->addWidget(new QLabel(QStringLiteral("nur sollstellen wenn Diff.>="), rueckGruppe), 3, 0, 1, 2);
    rz->addWidget(m_diff, 3, 2);

    auto* rechts = new QVBoxLayout;
    rechts->addWidget(regelGruppe);
    rechts->addWidget(rueckGruppe);
    rechts->addStretch();
    auto* mitte = new QHBoxLayout;
    auto* links = new QVBoxLayout;
    links->addWidget(m_grid, 1);
    links->addLayout(markieren);
    auto* rechtsFeld = new QWidget(this);
    rechtsFeld->setLayout(rechts);
    rechtsFeld->setMaximumWidth(460);
    rechts->setContentsMargins(0, 0, 0, 0);
    mitte->addLayout(links, 1);
    mitte->addWidget(rechtsFeld);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("StatusBar"));
    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addLayout(oben);
    l->addLayout(mitte, 1);
    l->addWidget(m_status);
    setMinimumSize(990, 720);
    setMaximumSize(2048, 2048);

    auto g = [this](auto f) { return Fensterteile::geschuetzt(this, f); };
    connect(erhoehen, &QPushButton::clicked, this, g([this] { BitBtn1Click(); }));
    connect(rund, &QPushButton::clicked, this, g([this] { BitBtn2Click(); }));
    connect(drucken, &QPushButton::clicked, this, g([this] { PrintBtnClick(); }));
    connect(zurueck, &QPushButton::clicked, this, &QDialog::accept);
    connect(hilfe, &QPushButton::clicked, this, [] { showHelp(18); });
    connect(m_haus, &QComboBox::currentIndexChanged, this, g([this] { HausCBoxChange(); }));
    connect(hausSuche, &QPushButton::clicked, this, [this] { TVars::HausComboSelect(m_haus); });
    connect(m_bew, &QRadioButton::toggled, this, g([this] { SeiteChange(); }));
    connect(m_pos, &QComboBox::currentIndexChanged, this, g([this] { PosCBoxChange(); }));
    connect(m_regel, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    for (QComboBox* c : {m_vonMonat, m_vonJahr, m_bisMonat, m_bisJahr})
        connect(c, &QComboBox::currentIndexChanged, this, [this] { ZeitraumChange(); });
    connect(alle, &QPushButton::clicked, this, [this] { AlleSButtonClick(); });
    connect(keine, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, [this] { auswahlZaehlen(); });
}

void TMietErhDlg::einstellungenLesen()
{
    IniFile ini(TVars::DomvIniFileName());
    m_schluessel0->setCurrentIndex(std::max(0, ini.readInteger(kMEH, QStringLiteral("SCHL1"), 0)));
    m_schluessel1->setCurrentIndex(std::max(0, ini.readInteger(kMEH, QStringLiteral("SCHL2"), 0)));
    m_regel->setCurrentIndex(std::clamp(ini.readInteger(kMEH, QStringLiteral("ERH-ART"), 2), 0, 4));
    const int r = std::clamp(ini.readInteger(kMEH, QStringLiteral("Runden"), 2), 0, 4);
    for (QComboBox* c : m_rundung)
        c->setCurrentIndex(r);
    m_diff->setCurrentIndex(std::clamp(ini.readInteger(QStringLiteral("GELDANP"), QStringLiteral("ABEURMH"), 0), 0, m_diff->count() - 1));
}

void TMietErhDlg::einstellungenSchreiben()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeInteger(kMEH, QStringLiteral("SCHL1"), m_schluessel0->currentIndex());
    ini.writeInteger(kMEH, QStringLiteral("SCHL2"), m_schluessel1->currentIndex());
    ini.writeInteger(kMEH, QStringLiteral("ERH-ART"), m_regel->currentIndex());
    if (m_regel->currentIndex() <= 2)
        ini.writeInteger(kMEH, QStringLiteral("Runden"), m_rundung[m_regel->currentIndex()]->currentIndex());
    ini.writeInteger(QStringLiteral("GELDANP"), QStringLiteral("ABEURMH"), m_diff->currentIndex());
}

int TMietErhDlg::exec()
{
    const QDate h = heute();
    m_ab->setDate(QDate(h.year(), h.month(), 1).addMonths(1));
    for (QComboBox* c : {m_vonJahr, m_bisJahr}) {
        c->clear();
        for (int j = h.year() - 4; j <= h.year() + 4; ++j)
            c->addItem(QStringLiteral("%1").arg(j % 100, 2, 10, QLatin1Char('0')), j);
        c->setCurrentIndex(4);
    }
    m_vonMonat->setCurrentIndex(h.month() - 1);
    m_bisMonat->setCurrentIndex(h.month() - 1);
    TDM_2::EntryList haeuser;
    int haus = Vars ? Vars->AktONR : 0;
    const int index = m_dm2.FillHausList(haeuser, haus, -1);
    {
        QSignalBlocker b(m_haus);
        FillEntryCombo(*m_haus, haeuser, std::max(index, 0));
    }
    hausLaden();
    einstellungenLesen();
    ComboBox1Change();
    ZeitraumChange();
    m_bereit = true;
    return QDialog::exec();
}

void TMietErhDlg::done(int r)
{
    einstellungenSchreiben();
    TVars::SaveFormPos(QStringLiteral("MietErhDlg"), this);
    QDialog::done(r);
}

void TMietErhDlg::hausLaden()
{
    const int onr = m_haus->currentData().toInt();
    Database& db = m_dm.mainDatabase;
    if (Vars) {
        Vars->LoadVZArten(onr, db);
        Vars->LoadUmlageschluessel(onr, false, db);
    }
    // The payments valid today in the master-data rows of the house.
    m_dm.UpdateCurrentVZ(onr, heute());
    const int art = TVars::GetObjektArt(onr, db);
    QSignalBlocker b(m_bew);
    m_bew->setEnabled(art != 1);
    m_eig->setEnabled(art != 0);
    (art != 1 ? m_bew : m_eig)->setChecked(true);
    positionenLaden();
    schluesselLaden();
    listeLaden();
}

void TMietErhDlg::positionenLaden()
{
    if (!Vars)
        return;
    Mieterhoehungslauf lauf(m_dm, *Vars);
    QSignalBlocker b(m_pos);
    m_pos->clear();
    for (const Mieterhoehungslauf::Position& p : lauf.positionen(m_eig->isChecked()))
        m_pos->addItem(p.bez, p.slot);
    m_pos->setCurrentIndex(m_pos->count() ? 0 : -1);
}

void TMietErhDlg::schluesselLaden()
{
    if (!Vars)
        return;
    const bool eig = m_eig->isChecked();
    for (QComboBox* c : {m_schluessel0, m_schluessel1}) {
        const int vorher = c->currentIndex();
        c->clear();
        for (int n = eig ? 50 : 1; n <= (eig ? 99 : 49); ++n) {
            const TUmlageschluessel& s = Vars->Schluessel[size_t(n)];
            if (s.Bezeichnung.trimmed().isEmpty())
                continue;
            c->addItem(QStringLiteral("%1").arg(n, 2) + QStringLiteral(" - ") + s.Bezeichnung.trimmed() + QStringLiteral(" (")
                           + s.Einheit.trimmed() + u')',
                       n);
        }
        c->setCurrentIndex(vorher >= 0 && vorher < c->count() ? vorher : (c->count() ? 0 : -1));
    }
}

int TMietErhDlg::position() const
{
    return m_pos->currentData().isValid() ? m_pos->currentData().toInt() : 0;
}

void TMietErhDlg::listeLaden()
{
    m_ohneStaffel->setVisible(!m_eig->isChecked() && position() == 1);
    m_status->setText(QStringLiteral("Erhöhung ") + m_pos->currentText());
    m_zeilen.clear();
    if (Vars && position() > 0) {
        Mieterhoehungslauf lauf(m_dm, *Vars);
        m_zeilen = lauf.liste(m_haus->currentData().toInt(), m_eig->isChecked(), position(), heute());
    }
    QSignalBlocker b(m_grid);
    m_grid->setRowCount(0);
    for (const auto& z : m_zeilen) {
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QStringList werte{QStringLiteral("%1").arg(z.onr, 3, 10, QLatin1Char('0')), QString::number(z.enr), z.ebez, z.name,
                                formatFloat(QStringLiteral("#,##0.00"), z.betragAlt), z.datum.isValid() ? z.datum.toString(kDatum) : QString(),
                                z.datum.isValid() ? formatFloat(QStringLiteral("#,##0.00"), z.betragNeu) : QString()};
        for (int c = 0; c < werte.size(); ++c) {
            auto* i = new QTableWidgetItem(werte[c]);
            if (c == 4 || c == 6)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            m_grid->setItem(r, c, i);
        }
    }
    auswahlZaehlen();
}

void TMietErhDlg::auswahlZaehlen()
{
    m_anzahl->setText(QString::number(m_grid->selectionModel()->selectedRows().size()));
}

void TMietErhDlg::HausCBoxChange()
{
    if (!m_bereit)
        return;
    hausLaden();
}

void TMietErhDlg::SeiteChange()
{
    if (!m_bereit)
        return;
    positionenLaden();
    schluesselLaden();
    listeLaden();
}

void TMietErhDlg::PosCBoxChange()
{
    if (!m_bereit)
        return;
    listeLaden();
}

void TMietErhDlg::ComboBox1Change()
{
    const int i = m_regel->currentIndex();
    m_panels->setCurrentIndex(i);
    m_beispiel->setText(mitWaehrung(QString::fromUtf8(kBeispiele[i])));
}

int TMietErhDlg::monate() const
{
    return Mieterhoehung::monate(m_vonMonat->currentData().toInt(), m_vonJahr->currentData().toInt(), m_bisMonat->currentData().toInt(),
                                 m_bisJahr->currentData().toInt());
}

QString TMietErhDlg::zeitraumText() const
{
    return m_vonMonat->currentText() + u'/' + m_vonJahr->currentText() + QStringLiteral(" - ") + m_bisMonat->currentText() + u'/'
         + m_bisJahr->currentText();
}

void TMietErhDlg::ZeitraumChange()
{
    const int m = monate();
    m_monate->setText(m < 0 ? QString() : QString::number(m) + QStringLiteral(" Monat(e): ") + zeitraumText());
}

void TMietErhDlg::AlleSButtonClick()
{
    m_grid->selectAll();
}

void TMietErhDlg::SpeedButton1Click()
{
    m_grid->clearSelection();
}

void TMietErhDlg::BitBtn1Click()
{
    for (TNumberEdit* e : m_betrag) {
        e->ParseText();
        e->ShowValue();
    }
    QList<int> rows;
    for (const QModelIndex& i : m_grid->selectionModel()->selectedRows())
        rows << i.row();
    if (rows.isEmpty() || m_zeilen.isEmpty()) {
        MsgDlg(Mieterhoehungslauf::kMsgKeineAuswahl, MsgKind::Information);
        return;
    }
    const int regel = m_regel->currentIndex();
    if (regel == Mieterhoehung::Prozent && m_betrag[2]->Value() == 0.0) {
        MsgDlg(Mieterhoehungslauf::kMsgProzent, MsgKind::Information);
        m_betrag[2]->setFocus();
        return;
    }
    Mieterhoehungslauf::Vorgabe v;
    v.eigentuemer = m_eig->isChecked();
    v.slot = position();
    v.regel = regel;
    v.betrag = m_betrag[regel]->Value();
    v.prozent = m_betrag[2]->Value();
    v.rundung = regel <= 2 ? m_rundung[regel]->currentIndex() : 0;
    v.schluessel = regel == 0 ? m_schluessel0->currentData().toInt() : regel == 1 ? m_schluessel1->currentData().toInt() : 0;
    v.ab = m_ab->date();
    v.rueckwirkend = m_rueck->isChecked();
    if (v.rueckwirkend) {
        v.monate = monate();
        if (v.monate < 0) {
            MsgDlg(Mieterhoehung::kMsgZeitraum, MsgKind::Information);
            return;
        }
        bool ok = false;
        v.mindestDiff = m_diff->currentText().trimmed().replace(u',', u'.').toDouble(&ok);
        if (!ok) {
            MsgDlg(QStringLiteral("Bitte einen gültigen Wert eingeben für \"nur sollstellen wenn Dif.>=\"."), MsgKind::Information);
            return;
        }
        v.text = Mieterhoehungslauf::nachzahlungsText(m_text->text().trimmed(), m_vonMonat->currentData().toInt(),
                                                      m_vonJahr->currentData().toInt(), m_bisMonat->currentData().toInt(),
                                                      m_bisJahr->currentData().toInt());
    }
    if (MsgDlg(Mieterhoehungslauf::frage(int(rows.size()), v.ab), MsgKind::Confirmation, MsgButton::Yes | MsgButton::No) != mrYes)
        return;
    std::sort(rows.begin(), rows.end());
    QList<Mieterhoehungslauf::Zeile> auswahl;
    for (int r : rows)
        auswahl << m_zeilen[r];
    Buchungsroutinen routinen(m_dm.mainDatabase, *Vars);
    Mieterhoehungslauf lauf(m_dm, *Vars);
    lauf.ausfuehren(routinen, m_haus->currentData().toInt(), auswahl, v, heute());
    for (int i = 0; i < rows.size(); ++i)
        m_zeilen[rows[i]] = auswahl[i];
    QSignalBlocker b(m_grid);
    for (int r : rows) {
        m_grid->item(r, 5)->setText(m_zeilen[r].datum.toString(kDatum));
        m_grid->item(r, 6)->setText(formatFloat(QStringLiteral("#,##0.00"), m_zeilen[r].betragNeu));
    }
    MsgDlg(Mieterhoehungslauf::abschluss(m_pos->currentText(), v.rueckwirkend), MsgKind::Information);
}

void TMietErhDlg::BitBtn2Click()
{
    bool erhoeht = false;
    for (const auto& z : m_zeilen)
        erhoeht = erhoeht || z.datum.isValid();
    if (!erhoeht) {
        MsgDlg(QStringLiteral("Noch keine Erhöhung durchgeführt."), MsgKind::Information);
        return;
    }
    // The circular letter belongs to the correspondence; it offers the accounts marked by DruckWas.
    CommandCall call;
    call.onr = m_haus->currentData().toInt();
    call.knr = m_zeilen.value(0).knr;
    call.modus = m_eig->isChecked() ? 1 : 0;
    CommandRegistry::instance().run(QStringLiteral("ErhoehungRundschreiben"), QStringLiteral("Rundschreiben"), call);
}

QString TMietErhDlg::regelBeschreibung() const
{
    const int r = m_regel->currentIndex();
    auto zahl = [this](int i) { return formatFloat(QStringLiteral("#,##0.00"), m_betrag[i]->Value()); };
    switch (r) {
    case 0:
        return QStringLiteral("Erhöhung um: Alter Betrag ± ") + zahl(0) + u' ' + geld() + QStringLiteral("  pro ") + m_schluessel0->currentText().mid(5);
    case 1:
        return QStringLiteral("Erhöhung um: Neuer Betrag = ") + zahl(1) + u' ' + geld() + QStringLiteral("  pro ") + m_schluessel1->currentText().mid(5);
    case 2:
        return QStringLiteral("Erhöhung um: ") + zahl(2) + QStringLiteral(" %");
    case 3:
        return QStringLiteral("Erhöhung um: ") + zahl(3) + u' ' + geld();
    default:
        return QStringLiteral("Neuer Betrag = ") + zahl(4) + u' ' + geld();
    }
}

void TMietErhDlg::PrintBtnClick()
{
    for (TNumberEdit* e : m_betrag)
        e->ParseText();
    const QStringList felder{QStringLiteral("ONR"),  QStringLiteral("KNR"),       QStringLiteral("ENR"),   QStringLiteral("EBEZ"),
                             QStringLiteral("NAME"), QStringLiteral("BETRAGALT"), QStringLiteral("DATUM"), QStringLiteral("BETRAGNEU")};
    auto zeilen = std::make_shared<report::ReportRows>(felder);
    for (const auto& z : m_zeilen)
        zeilen->append({z.onr, z.knr, z.enr, z.ebez, z.name, z.betragAlt, z.datum.isValid() ? QVariant(z.datum) : QVariant(),
                        z.datum.isValid() ? QVariant(z.betragNeu) : QVariant()});
    const QString haus = QStringLiteral("Haus: ") + m_haus->currentText() + QStringLiteral("    Position: ") + m_pos->currentText();
    const QString art = QStringLiteral("Art der Erhöhung: ") + m_regel->currentText();
    const QString erh = regelBeschreibung();
    const QString typ = m_eig->isChecked() ? QStringLiteral("TMietErhEigDlg") : QStringLiteral("TMietErhDlg");
    const auto ausgabe = berichtDrucken ? berichtDrucken
                                        : BerichtDrucken([this](const QString& t, const report::ReportBinder& b) { berichtWaehlen(t, b, this); });
    ausgabe(typ, [zeilen, haus, art, erh](report::Report& r) {
        r.setDataSource(QStringLiteral("ERHOEHUNG"), zeilen.get());
        const std::pair<const char*, QString> texte[] = {{"Titel", QStringLiteral("Erhöhungen")}, {"Haus", haus}, {"Art", art}, {"Erhoehung", erh}};
        for (const auto& [name, text] : texte)
            if (report::ReportElement* e = r.layout().element(QLatin1String(name)))
                e->text = text;
    });
}

}
