#include "receivables/ui/THKAuswForm.h"

#include "core/TVars.h"
#include "core/datamod/TDM_2.h"
#include "masterdata/ui/Fensterteile.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace domv {

THKAuswForm::THKAuswForm(TDM_2& dm2, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_dm2(dm2)
{
    setObjectName(QStringLiteral("HKAuswForm"));
    setWindowTitle(QStringLiteral("Zahlungen für Haus und Konto auswählen"));
    auto* hausGruppe = new QGroupBox(QStringLiteral("Haus"), this);
    m_alleHaeuser = new QRadioButton(QStringLiteral("Alle Häu&ser auswählen"), hausGruppe);
    m_alleHaeuser->setObjectName(QStringLiteral("AlleHaeuserRadio"));
    m_nurHaus = new QRadioButton(QStringLiteral("&Nur Haus"), hausGruppe);
    m_nurHaus->setObjectName(QStringLiteral("NurHausRadio"));
    m_haus = new QComboBox(hausGruppe);
    m_haus->setObjectName(QStringLiteral("HausCBox"));
    m_haus->setMinimumWidth(300);
    QPushButton* suche = Fensterteile::hausSucheKnopf(hausGruppe);
    auto* hg = new QGridLayout(hausGruppe);
    hg->addWidget(m_alleHaeuser, 0, 0, 1, 3);
    hg->addWidget(m_nurHaus, 1, 0);
    hg->addWidget(m_haus, 1, 1);
    hg->addWidget(suche, 1, 2);

    m_kontoGruppe = new QGroupBox(QStringLiteral("Konto"), this);
    m_alleKonten = new QRadioButton(QStringLiteral("Alle &Konten auswählen"), m_kontoGruppe);
    m_alleKonten->setObjectName(QStringLiteral("AlleKontenRadio"));
    m_nurKonto = new QRadioButton(QStringLiteral("N&ur Konto"), m_kontoGruppe);
    m_nurKonto->setObjectName(QStringLiteral("NurKontoRadio"));
    m_konto = new QComboBox(m_kontoGruppe);
    m_konto->setObjectName(QStringLiteral("KtoCBox"));
    auto* kg = new QGridLayout(m_kontoGruppe);
    kg->addWidget(m_alleKonten, 0, 0, 1, 2);
    kg->addWidget(m_nurKonto, 1, 0);
    kg->addWidget(m_konto, 1, 1);

    auto* bar = new QHBoxLayout;
    QPushButton* ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(QStringLiteral("Ctrl+A")));
    QPushButton* abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"), QKeySequence(QStringLiteral("Ctrl+B")));
    bar->addStretch();
    auto* l = new QVBoxLayout(this);
    l->addLayout(bar);
    l->addWidget(hausGruppe);
    l->addWidget(m_kontoGruppe);
    l->addStretch();
    setMinimumSize(490, 307);

    connect(m_alleHaeuser, &QRadioButton::toggled, this, [this](bool alle) { m_kontoGruppe->setEnabled(!alle); });
    connect(m_haus, &QComboBox::activated, this, [this] { HausCBoxChange(); });
    connect(suche, &QPushButton::clicked, this, [this] {
        if (TVars::HausComboSelect(m_haus))
            HausCBoxChange();
    });
    connect(m_konto, &QComboBox::activated, this, [this] { m_nurKonto->setChecked(true); });
    connect(ok, &QPushButton::clicked, this, [this] { AuswahlClick(); });
    connect(abbruch, &QPushButton::clicked, this, &QDialog::reject);
    TVars::ApplyVistaLook(this);
}

int THKAuswForm::exec()
{
    TDM_2::EntryList haeuser;
    int haus = Haus == -1 ? 0 : Haus;
    const int index = m_dm2.FillHausList(haeuser, haus, -1);
    m_haus->clear();
    for (const ListEntry& e : haeuser)
        m_haus->addItem(e.Text, e.Key);
    m_haus->setCurrentIndex(std::max(index, 0));
    (Haus == -1 ? m_alleHaeuser : m_nurHaus)->setChecked(true);
    m_kontoGruppe->setEnabled(Haus != -1);
    konten();
    (Konto == -1 ? m_alleKonten : m_nurKonto)->setChecked(true);
    return QDialog::exec();
}

void THKAuswForm::konten()
{
    TDM_2::EntryList l;
    const int haus = m_haus->currentData().toInt();
    const int index = m_dm2.FillKontenList(19, Konto, haus, l);
    m_konto->clear();
    for (const ListEntry& e : l)
        m_konto->addItem(e.Text, e.Key);
    m_konto->setCurrentIndex(l.empty() ? -1 : std::max(index, 0));
}

void THKAuswForm::HausCBoxChange()
{
    m_nurHaus->setChecked(true);
    konten();
}

void THKAuswForm::AuswahlClick()
{
    // The numbers the entries stand for; an entry without one means all.
    bool ok = true;
    Haus = m_alleHaeuser->isChecked() ? -1 : (m_haus->currentData().isValid() ? m_haus->currentData().toInt() : (ok = false, -1));
    Konto = -1;
    if (ok && Haus != -1 && m_nurKonto->isChecked())
        Konto = m_konto->currentData().isValid() ? m_konto->currentData().toInt() : (ok = false, -1);
    if (!ok) {
        Haus = -1;
        Konto = -1;
    }
    accept();
}

QString THKAuswForm::hausText() const
{
    return Haus == -1 ? QStringLiteral("Alle Häuser") : QStringLiteral("Haus ") + QStringLiteral("%1").arg(Haus, 3, 10, QLatin1Char('0'));
}

QString THKAuswForm::kontoText() const
{
    return Konto == -1 ? QStringLiteral("Alle Konten") : m_konto->currentText().trimmed();
}

}
