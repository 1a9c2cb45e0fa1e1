#include "settlements/ui/TWiplZeitDlg.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/db/Database.h"
#include "masterdata/ui/Datumsfeld.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

namespace {

QPointer<TWiplZeitDlg> g_instanz;
const QString kFormat = QStringLiteral("dd.MM.yyyy");

}

TWiplZeitDlg* TWiplZeitDlg::instanz()
{
    return g_instanz;
}

void TWiplZeitDlg::setInstanz(TWiplZeitDlg* dlg)
{
    g_instanz = dlg;
}

TWiplZeitDlg::TWiplZeitDlg(Database& db, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_db(&db)
{
    setObjectName(QStringLiteral("WiplZeitDlg"));
    setWindowTitle(QStringLiteral("Zeitraum des neuen Wirtschaftsjahres"));
    auto* v = new QVBoxLayout(this);
    const Fensterteile::Leiste leiste = Fensterteile::editorLeiste(this, 197);
    m_ok = leiste.ok;
    m_abbruch = leiste.abbruch;
    v->addLayout(leiste.layout);

    const char* namen[4] = {"cxDateEdit1", "cxDateEdit2", "cxDateEdit3", "cxDateEdit4"};
    for (int i = 0; i < 4; ++i) {
        m_datum[i] = new Datumsfeld(this);
        m_datum[i]->setObjectName(QString::fromLatin1(namen[i]));
    }
    const auto jahr = [this](const QString& titel, const QString& name, Datumsfeld* von, Datumsfeld* bis) {
        auto* g = new QGroupBox(titel, this);
        g->setObjectName(name);
        auto* l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("Beginn:"), g), 0, 0);
        l->addWidget(von, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("Ende:"), g), 0, 2);
        l->addWidget(bis, 0, 3);
        return g;
    };
    v->addWidget(jahr(QStringLiteral("Neues Wirtschaftsjahr"), QStringLiteral("NeuGroupBox"), m_datum[0], m_datum[1]));
    v->addWidget(jahr(QStringLiteral("Altes (aktuelles) Wirtschaftsjahr"), QStringLiteral("AltGroupBox"), m_datum[2], m_datum[3]));

    auto* basis = new QGroupBox(QStringLiteral("Kosten des alten Wirtschaftsjahres auswerten nach"), this);
    basis->setObjectName(QStringLiteral("BasisGroupBox"));
    auto* bl = new QHBoxLayout(basis);
    m_buchungsdatum = new QRadioButton(QStringLiteral("&Buchungsdatum"), basis);
    m_buchungsdatum->setObjectName(QStringLiteral("BDatumRadioButton"));
    m_wertstellung = new QRadioButton(QStringLiteral("&Wertstellungsdatum"), basis);
    m_wertstellung->setObjectName(QStringLiteral("WDatumRadioButton"));
    m_buchungsdatum->setChecked(true);
    bl->addWidget(m_buchungsdatum);
    bl->addWidget(m_wertstellung);
    bl->addStretch();
    v->addWidget(basis);

    m_datenAlt = new QCheckBox(QStringLiteral(" Im Wirtschaftsplan sollen auch die tatsächlichen Kosten und das Hausgeld\n"
                                              "des alten Wirtschaftsjahres ausgewiesen werden"),
                               this);
    m_datenAlt->setObjectName(QStringLiteral("WiDatenAltCheckBox"));
    v->addWidget(m_datenAlt);
    m_spitze = new QCheckBox(QStringLiteral(" Abrechnungsspitze ausweisen (Differenz neues Hausgeld/altes Hausgeld)"), this);
    m_spitze->setObjectName(QStringLiteral("WiplSpitzeCheckBox"));
    v->addWidget(m_spitze);
    auto* ml = new QHBoxLayout;
    ml->addWidget(new QLabel(QStringLiteral("Rückwirkend für Anzahl Monate: "), this));
    m_monate = new QComboBox(this);
    m_monate->setObjectName(QStringLiteral("WiplSpitzeMonateCBox"));
    for (int i = 1; i <= 36; ++i)
        m_monate->addItem(QString::number(i));
    m_monate->setCurrentIndex(-1);
    ml->addWidget(m_monate);
    ml->addStretch();
    v->addLayout(ml);

    connect(m_ok, &QPushButton::clicked, this, &TWiplZeitDlg::OKBtnClick);
    connect(m_abbruch, &QPushButton::clicked, this, &QDialog::reject);
    // Both ways out keep the peak options of the house.
    connect(this, &QDialog::finished, this, [this] { optionenSchreiben(); });
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

bool TWiplZeitDlg::Execute(bool show)
{
    m_onr = Vars ? Vars->AktONR : 0;
    const Wirtschaftsplanzeitraum::Zeitraum z = Wirtschaftsplanzeitraum::laden(*m_db, m_onr);
    m_datum[0]->setDatum(z.neuVon);
    m_datum[1]->setDatum(z.neuBis);
    m_datum[2]->setDatum(z.altVon);
    m_datum[3]->setDatum(z.altBis);
    (z.buchungsdatum ? m_buchungsdatum : m_wertstellung)->setChecked(true);
    m_datenAlt->setChecked(z.datenAlt);
    // The peak options of the house at hand, so that a change of house never
    // shows those of the house before.
    const IniFile ini(TVars::DomvIniFileName());
    const Wirtschaftsplanzeitraum::Spitze s = Wirtschaftsplanzeitraum::spitzeLesen(ini, m_onr);
    m_spitze->setChecked(s.an);
    m_monate->setCurrentIndex(s.monateIndex);
    if (!show)
        return false;
    return exec() == QDialog::Accepted;
}

Wirtschaftsplanzeitraum::Zeitraum TWiplZeitDlg::eingabe() const
{
    Wirtschaftsplanzeitraum::Zeitraum z;
    z.neuVon = m_datum[0]->datum();
    z.neuBis = m_datum[1]->datum();
    z.altVon = m_datum[2]->datum();
    z.altBis = m_datum[3]->datum();
    z.buchungsdatum = m_buchungsdatum->isChecked();
    z.datenAlt = m_datenAlt->isChecked();
    return z;
}

void TWiplZeitDlg::OKBtnClick()
{
    const Wirtschaftsplanzeitraum::Zeitraum z = eingabe();
    Wirtschaftsplanzeitraum::Pruefung p;
    Fensterteile::ausfuehren(this, [&] { p = Wirtschaftsplanzeitraum::pruefen(*m_db, m_onr, z, {m_spitze->isChecked(), m_monate->currentIndex()}); });
    if (!p.meldung.isEmpty()) {
        MsgDlg(p.meldung, MsgKind::Information);
        using F = Wirtschaftsplanzeitraum::Feld;
        QWidget* fokus = p.feld == F::Monate ? static_cast<QWidget*>(m_monate)
            : p.feld == F::NeuVon            ? m_datum[0]
            : p.feld == F::NeuBis            ? m_datum[1]
            : p.feld == F::AltVon            ? m_datum[2]
            : p.feld == F::AltBis            ? m_datum[3]
                                              : nullptr;
        if (fokus)
            fokus->setFocus();
        return;
    }
    bool ok = false;
    Fensterteile::ausfuehren(this, [&] {
        Wirtschaftsplanzeitraum::speichern(*m_db, m_onr, z);
        ok = true;
    });
    if (ok)
        accept();
}

void TWiplZeitDlg::optionenSchreiben()
{
    if (m_onr <= 0)
        return;
    IniFile ini(TVars::DomvIniFileName());
    Wirtschaftsplanzeitraum::spitzeSchreiben(ini, m_onr, {m_spitze->isChecked(), m_monate->currentIndex()});
}

QString TWiplZeitDlg::datumText(int nr) const
{
    return nr >= 0 && nr < 4 ? m_datum[nr]->text().trimmed() : QString();
}

QDate TWiplZeitDlg::datum(int nr) const
{
    return nr >= 0 && nr < 4 ? m_datum[nr]->datum() : QDate();
}

bool TWiplZeitDlg::buchungsdatum() const
{
    return m_buchungsdatum->isChecked();
}

bool TWiplZeitDlg::spitze() const
{
    return m_spitze->isChecked();
}

int TWiplZeitDlg::spitzeMonateIndex() const
{
    return m_monate->currentIndex();
}

}
