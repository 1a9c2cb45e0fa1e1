#include "heatingcosts/ui/TForm_Abr_Adresse.h"

#include "core/Messages.h"
#include "core/TVars.h"
#include "core/ui/DialogBar.h"
#include "heatingcosts/ArgeDatei.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace domv {

TForm_Abr_Adresse::TForm_Abr_Adresse(Abrechnungsfirmen& firmen, QWidget* parent)
    : QDialog(parent)
    , m_firmen(firmen)
{
    setObjectName(QStringLiteral("Form_Abr_Adresse"));
    setWindowTitle(QStringLiteral("Adressen der Abrechnungsfirmen"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_ok = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&Auswahl"), QKeySequence(QStringLiteral("Ctrl+A")));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("A&bbruch"),
                             QKeySequence(QStringLiteral("Ctrl+B")));
    bar->addStretch();
    lay->addLayout(bar);
    auto* kopf = new QLabel(QStringLiteral("Wähen Sie die entsprechende Abrechnungsfirma:"), this);
    kopf->setObjectName(QStringLiteral("Label1"));
    lay->addWidget(kopf);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("cxGridVXAbrAdr"));
    m_grid->setModel(&m_firmen.firmen());
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setSortingEnabled(false);
    m_grid->verticalHeader()->hide();
    lay->addWidget(m_grid, 1);
    m_firmen.firmen().setCaption(QStringLiteral("KUNDENNR"), QStringLiteral("Kd.Nr."));

    connect(m_ok, &QPushButton::clicked, this, &TForm_Abr_Adresse::OKBtnClick);
    connect(m_grid, &QTableView::doubleClicked, this, &TForm_Abr_Adresse::OKBtnClick);
    connect(m_abbruch, &QPushButton::clicked, this, [this] { done(mrAbort); });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { if (i.isValid()) m_firmen.firmen().setCurrentRow(i.row()); });
    resize(760, 360);
    TVars::ApplyVistaLook(this);
}

QString TForm_Abr_Adresse::betreffASatz()
{
    return ArgeDatei::neuStd()
        ? QStringLiteral("Objektdaten für den A-Satz zum elektronischen Datenaustausch (ARGE-Standard 3.0)")
        : QStringLiteral("Objektdaten für den A-Satz zum elektronischen Datenaustausch (ARGE-Standard 2.1)");
}

void TForm_Abr_Adresse::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_gewaehlt.reset();
    try {
        m_firmen.oeffnen();
        Dataset& d = m_firmen.firmen();
        const auto standard = m_firmen.standardFirma();
        if (!(standard && d.locate(QStringLiteral("ID"), standard->id)) && !d.isEmpty())
            d.first();
        if (!d.isEmpty())
            m_grid->selectRow(d.currentRow());
        m_grid->setFocus();
    } catch (const std::exception&) {
        m_firmen.firmen().close();
        MsgDlg(QStringLiteral("Error 0001 : Form_Abr_Adresse : FormShow"), MsgKind::Information);
        QTimer::singleShot(0, this, [this] { done(mrCancel); });
    }
}

void TForm_Abr_Adresse::OKBtnClick()
{
    try {
        Dataset& d = m_firmen.firmen();
        if (!d.isOpen() || d.isEmpty())
            return;
        const auto f = m_firmen.laden(d.value(QStringLiteral("ID")).toInt());
        if (!f)
            throw std::runtime_error("Abrechnungsfirma nicht gefunden");
        m_gewaehlt = f;
        done(mrOk);
    } catch (const std::exception&) {
        m_firmen.firmen().close();
        MsgDlg(QStringLiteral("Error 0002 : Form_Abr_Adresse : OK"), MsgKind::Information);
        done(mrCancel);
    }
}

void TForm_Abr_Adresse::done(int r)
{
    try {
        m_firmen.firmen().close();
    } catch (const std::exception&) {
        MsgDlg(QStringLiteral("Error 0003 : Form_Abr_Adresse :Close"), MsgKind::Information);
    }
    QDialog::done(r);
}

}
