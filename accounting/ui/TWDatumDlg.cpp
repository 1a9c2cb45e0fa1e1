#include "accounting/ui/TWDatumDlg.h"
#include "accounting/Wertstellung.h"
#include "core/DateProc.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "accounting/ui/DialogLeiste.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TWDatumDlg* WDatumDlg = nullptr;

TWDatumDlg::TWDatumDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("WDatumDlg"));
    setWindowTitle(QStringLiteral("Wertstellungsdatum eingeben"));
    auto* main = new QVBoxLayout(this);
    const DialogLeiste leiste = dialogLeiste(main, this, QStringLiteral("SpeichernBtn"), QStringLiteral("&Speichern"),
                                             QKeySequence(QStringLiteral("Ctrl+S")), 129);
    auto* g = new QGridLayout;
    m_datumLabel = new QLabel(this);
    m_datumLabel->setObjectName(QStringLiteral("DatumLabel"));
    m_zeitraum = new QLabel(this);
    m_zeitraum->setObjectName(QStringLiteral("ZeitraumLabel"));
    m_wertDatum = new QLineEdit(this);
    m_wertDatum->setObjectName(QStringLiteral("WDatumEdit"));
    m_wertDatum->setMaximumWidth(110);
    g->addWidget(new QLabel(QStringLiteral("Buchungsdatum:"), this), 0, 0);
    g->addWidget(m_datumLabel, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Abrechnungszeitraum:"), this), 1, 0);
    g->addWidget(m_zeitraum, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Wertstellungsdatum:"), this), 2, 0);
    g->addWidget(m_wertDatum, 2, 1);
    main->addLayout(g);
    main->addWidget(new QLabel(QStringLiteral("Stellen Sie das Wertstellungsdatum in den Abrechnungszeitraum zurück."), this));
    main->addWidget(new QLabel(QStringLiteral("(Nur erforderlich, wenn die Buchung außerhalb des NK-Abrechnungszeitraums\n"
                                              "gebucht wird, jedoch im NK-Abrechnungszeitraum abgerechnet werden muß.)"),
                               this));
    connect(leiste.aktion, &QPushButton::clicked, this, &TWDatumDlg::speichernClick);
    m_wertDatum->installEventFilter(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

void TWDatumDlg::setDatumLabel(const QString& buchungsdatum)
{
    m_datumLabel->setText(buchungsdatum);
}

void TWDatumDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    TVars::ApplyVistaLook(this);
    m_zeitraum->setText(Wertstellung::abrechnungszeitraum(m_db, HausNr));
    m_wertDatum->setText(DateProc::DateToStr(WertDatum));
    m_wertDatum->setFocus();
    m_wertDatum->selectAll();
}

void TWDatumDlg::speichernClick()
{
    const auto d = Wertstellung::datumLesen(m_wertDatum->text());
    if (!d) {
        MsgDlg(Wertstellung::kMsgDatumUngueltig, MsgKind::Information);
        m_wertDatum->setFocus();
        return;
    }
    WertDatum = *d;
    accept();
}

bool TWDatumDlg::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress)
        if (TVars::EnterToTab(qobject_cast<QWidget*>(o), static_cast<QKeyEvent*>(e), this))
            return true;
    return QDialog::eventFilter(o, e);
}

}
