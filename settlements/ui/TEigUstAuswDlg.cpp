#include "settlements/ui/TEigUstAuswDlg.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/report/Report.h"
#include "core/report/ReportLayout.h"
#include "core/ui/DialogBar.h"
#include "settlements/Kontrolllisten.h"

#include <QApplication>
#include <algorithm>
#include <QHBoxLayout>
#include <QLocale>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace domv {

TEigUstAuswDlg::TEigUstAuswDlg(Database& db, int onr, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_db(db)
    , m_onr(onr)
{
    setObjectName(QStringLiteral("EigUstAuswDlg"));
    setWindowTitle(QStringLiteral("Ust.-Ausweis für gewerbliche Eigentümer"));
    auto* v = new QVBoxLayout(this);
    m_alle = new QRadioButton(QStringLiteral("Ausweis für alle gewerblichen Eigentümer drucken"), this);
    m_alle->setObjectName(QStringLiteral("RadioButton1"));
    m_alle->setChecked(true);
    m_einer = new QRadioButton(QStringLiteral("Ausweis für den unten ausgewählte Eigentümer drucken"), this);
    m_einer->setObjectName(QStringLiteral("RadioButton2"));
    m_anzahl = new QLabel(this);
    m_anzahl->setObjectName(QStringLiteral("Label1"));
    m_liste = new QListWidget(this);
    m_liste->setObjectName(QStringLiteral("ListBox1"));
    v->addWidget(m_alle);
    v->addWidget(m_einer);
    v->addWidget(m_anzahl);
    v->addWidget(m_liste, 1);
    const Schlussknoepfe k = schlussknoepfe(this, QStringLiteral("&Weiter"));
    m_weiter = k.ok;
    m_abbruch = k.abbruch;
    v->addLayout(k.zeile);
    connect(m_weiter, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(m_liste, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0 && m_liste->hasFocus())
            m_einer->setChecked(true);
    });
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->availableSize() : QSize(2048, 2048);
    setMinimumSize(std::min(488, screen.width() - 40), std::min(322, screen.height() - 60));
    setMaximumSize(2048, 2048);
    TVars::ApplyVistaLook(this);
}

void TEigUstAuswDlg::Execute()
{
    exec();
}

void TEigUstAuswDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    laden();
}

void TEigUstAuswDlg::laden()
{
    const QStringList eig = Kontrolllisten::gewerblicheEigentuemer(m_db, m_onr);
    m_liste->clear();
    m_liste->addItems(eig);
    m_liste->setCurrentRow(eig.isEmpty() ? -1 : 0);
    m_anzahl->setText(QString::number(eig.size()) + QStringLiteral(" Eigentümer"));
}

void TEigUstAuswDlg::OKBtnClick()
{
    if (m_liste->count() == 0) {
        MsgDlg(Kontrolllisten::kMsgKeineGewerblichen, MsgKind::Information);
        return;
    }
    const int knr = m_alle->isChecked() || !m_liste->currentItem() ? -1 : Kontrolllisten::eigentuemerKonto(m_liste->currentItem()->text());
    const Kontrolllisten::UstAusweis a = Kontrolllisten::ustAusweis(m_db, m_onr, knr);
    const auto binder = [a](report::Report& r) {
        r.setDataSource(QStringLiteral("NKMASTER"), a.master.get());
        r.setDataSource(QStringLiteral("NKDETAIL"), a.detail.get());
        r.setDataSource(QStringLiteral("USTSAETZE"), a.saetze.get());
        // The rates of the run head the net columns.
        for (int i = 1; i <= 6; ++i)
            if (report::ReportElement* e = r.layout().element(QStringLiteral("lblNETTO%1").arg(i))) {
                const double satz = a.saetze->rowCount() ? a.saetze->value(0, QStringLiteral("SATZ%1").arg(i)).toDouble() : -1;
                e->text = satz < 0 ? QString() : QStringLiteral("Netto %1 %").arg(QLocale(QLocale::German).toString(satz, 'f', 2));
            }
    };
    if (berichtDrucken)
        berichtDrucken(QStringLiteral("TEigUstAusw"), binder);
    else
        berichtWaehlen(QStringLiteral("TEigUstAusw"), binder, this);
    accept();
}

}
