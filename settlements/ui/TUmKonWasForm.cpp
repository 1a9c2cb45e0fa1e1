#include "settlements/ui/TUmKonWasForm.h"

#include "core/IniFile.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/ReportTexts.h"
#include "core/report/Report.h"
#include "core/ui/DialogBar.h"
#include "settlements/Kontrolllisten.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

namespace {
const QString kSektion = QStringLiteral("UMKONWAS");
}

TUmKonWasForm::TUmKonWasForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("UmKonWasForm"));
    setWindowTitle(QStringLiteral("Umlagepositionen in der Umlagekontroll-Liste"));
    auto* v = new QVBoxLayout(this);
    m_alle = new QRadioButton(QStringLiteral("Alle &Umlagepositionen drucken"), this);
    m_alle->setObjectName(QStringLiteral("RadioButton1"));
    m_eine = new QRadioButton(QStringLiteral("&Nur die unten ausgewählte Umlageposition drucken"), this);
    m_eine->setObjectName(QStringLiteral("RadioButton2"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    m_liste->installEventFilter(this);
    v->addWidget(m_alle);
    v->addWidget(m_eine);
    v->addWidget(m_liste, 1);
    const Schlussknoepfe k = schlussknoepfe(this, QStringLiteral("&Weiter"));
    m_weiter = k.ok;
    m_abbruch = k.abbruch;
    v->addLayout(k.zeile);
    connect(m_weiter, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_liste, &QListWidget::itemActivated, this, [this] { accept(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && m_liste->hasFocus())
            m_eine->setChecked(true);
    });
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(488, screen.width() - 40), std::min(322, screen.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
}

bool TUmKonWasForm::Auswahl(const QStringList& positionen, QString& position)
{
    m_liste->clear();
    m_liste->addItems(positionen);
    m_liste->setCurrentRow(positionen.isEmpty() ? -1 : 0);
    const IniFile ini(TVars::DomvIniFileName());
    const bool alle = ini.readBool(kSektion, QStringLiteral("ALLE"), true);
    (alle ? m_alle : m_eine)->setChecked(true);
    const int nr = ini.readInteger(kSektion, QStringLiteral("NR"), 0);
    if (!alle && nr >= 0 && nr < m_liste->count())
        m_liste->setCurrentRow(nr);
    const bool ok = exec() == QDialog::Accepted;
    speichern();
    if (!ok)
        return false;
    position = m_eine->isChecked() && m_liste->currentItem() ? m_liste->currentItem()->text() : QString();
    return true;
}

void TUmKonWasForm::speichern()
{
    IniFile ini(TVars::DomvIniFileName());
    ini.writeBool(kSektion, QStringLiteral("ALLE"), m_alle->isChecked());
    ini.writeInteger(kSektion, QStringLiteral("NR"), std::max(0, m_liste->currentRow()));
}

bool TUmKonWasForm::Drucken(Database& db, int onr, const QString& hausText, bool ausFenster, QWidget* parent,
                            const BerichtDrucken& drucken)
{
    namespace K = Kontrolllisten;
    K::Umlagekontrolle liste(db, onr, ausFenster);
    if (liste.leer()) {
        if (ausFenster)
            MsgDlg(K::kMsgUmlKontrolleLeer, MsgKind::Information);
        else
            TaskMsgDlg(K::kUmlKontrolleLeer, K::kUmlKontrolleLeerText, TaskOK, MsgKind::Information);
        return false;
    }
    QString position;
    {
        TUmKonWasForm form(parent);
        if (!form.Auswahl(liste.positionen(), position))
            return false;
    }
    if (!position.isEmpty())
        liste.positionWaehlen(position);
    const QString geld = Vars ? Vars->Geldsymbol : QStringLiteral("€");
    report::Berichtstexte.BerichtHaus = hausText;
    report::Berichtstexte.BerichtErg1 = K::summenText(liste.kostenSumme(), geld);
    report::Berichtstexte.BerichtErg2 = K::summenText(liste.differenz(), geld);
    auto zeilen = liste.zeilen();
    const auto binder = [zeilen](report::Report& r) { r.setDataSource(QStringLiteral("NKDETAIL"), zeilen.get()); };
    if (drucken)
        drucken(liste.berichtTyp(), binder);
    else
        berichtWaehlen(liste.berichtTyp(), binder, parent);
    return true;
}

}
