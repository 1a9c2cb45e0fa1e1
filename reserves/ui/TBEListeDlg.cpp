#include "reserves/ui/TBEListeDlg.h"
#include "core/Messages.h"
#include "core/TVars.h"
#include "masterdata/ui/Fensterteile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace domv {

TBEListeDlg::TBEListeDlg(Database& db, QWidget* parent)
    : QDialog(parent)
    , m_db(db)
{
    setObjectName(QStringLiteral("BEListeDlg"));
    setWindowTitle(QStringLiteral("Seriendruck"));
    auto* bar = new QHBoxLayout;
    m_ok = Fensterteile::barButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("&OK"));
    m_abbruch = Fensterteile::barButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("&Abbruch"), QKeySequence(QStringLiteral("Ctrl+A")));
    bar->addStretch();
    m_ok->setDefault(true);

    m_vorauswahl = new QComboBox(this);
    m_vorauswahl->setObjectName(QStringLiteral("VorauswahlCBox"));
    m_vorauswahl->addItems(Eigentuemerauswahl::vorauswahlTexte());
    auto* vor = new QHBoxLayout;
    vor->addWidget(new QLabel(QStringLiteral("Vorauswahl:"), this));
    vor->addWidget(m_vorauswahl);
    vor->addStretch();

    m_linksTitel = new QLabel(QStringLiteral("Eigentümer"), this);
    m_rechtsTitel = new QLabel(QStringLiteral("Druckliste"), this);
    m_links = new QListWidget(this);
    m_links->setObjectName(QStringLiteral("LinksListBox"));
    m_links->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_rechts = new QListWidget(this);
    m_rechts->setObjectName(QStringLiteral("RechtsListBox"));
    m_rechts->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto knopf = [this](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFixedWidth(40);
        return b;
    };
    QPushButton* rechts = knopf("RechtsBtn", ">");
    QPushButton* alleRechts = knopf("AlleRechtsBtn", ">>");
    QPushButton* links = knopf("LinksBtn", "<");
    QPushButton* alleLinks = knopf("AlleLinksBtn", "<<");
    auto* mitte = new QVBoxLayout;
    mitte->addStretch();
    for (QPushButton* b : {rechts, alleRechts, links, alleLinks})
        mitte->addWidget(b);
    mitte->addStretch();
    auto* listen = new QGridLayout;
    listen->addWidget(m_linksTitel, 0, 0);
    listen->addWidget(m_rechtsTitel, 0, 2);
    listen->addWidget(m_links, 1, 0);
    listen->addLayout(mitte, 1, 1);
    listen->addWidget(m_rechts, 1, 2);

    m_nachweis = new QCheckBox(QStringLiteral("Nachweis erzeugen"), this);
    m_nachweis->setObjectName(QStringLiteral("NachweisCBox"));
    m_nachweis->setVisible(false);

    auto* lay = new QVBoxLayout(this);
    lay->addLayout(bar);
    lay->addLayout(vor);
    lay->addLayout(listen, 1);
    lay->addWidget(m_nachweis);
    resize(620, 440);

    connect(m_ok, &QPushButton::clicked, this, Fensterteile::geschuetzt(this, [this] { OKBtnClick(); }));
    connect(m_abbruch, &QPushButton::clicked, this, [this] { reject(); });
    connect(rechts, &QPushButton::clicked, this, [this] { rechtsClick(); });
    connect(alleRechts, &QPushButton::clicked, this, [this] { alleRechtsClick(); });
    connect(links, &QPushButton::clicked, this, [this] { linksClick(); });
    connect(alleLinks, &QPushButton::clicked, this, [this] { alleLinksClick(); });
    connect(m_links, &QListWidget::itemDoubleClicked, this, [this] { rechtsClick(); });
    connect(m_rechts, &QListWidget::itemDoubleClicked, this, [this] { linksClick(); });
    connect(m_vorauswahl, &QComboBox::currentIndexChanged, this, Fensterteile::geschuetzt(this, [this] { VorauswahlChange(); }));
    TVars::ApplyVistaLook(this);
}

void TBEListeDlg::setHaus(int onr, const QDate& von, const QDate& bis)
{
    m_onr = onr;
    m_von = von;
    m_bis = bis;
    m_rechts->clear();
    fuellen();
}

void TBEListeDlg::setTitel(const QString& titel) { setWindowTitle(QStringLiteral("Seriendruck ") + titel); }

void TBEListeDlg::setListenTitel(const QString& links, const QString& rechts)
{
    m_linksTitel->setText(links);
    m_rechtsTitel->setText(rechts);
}

void TBEListeDlg::setOKText(const QString& text) { m_ok->setText(text); }

void TBEListeDlg::setNachweisZeigen(bool zeigen) { m_nachweis->setVisible(zeigen); }

bool TBEListeDlg::NachweisErzeugen() const { return !m_nachweis->isHidden() && m_nachweis->isChecked(); }

void TBEListeDlg::fuellen()
{
    m_links->clear();
    QList<int> rechts;
    for (int i = 0; i < m_rechts->count(); ++i)
        rechts << m_rechts->item(i)->data(Qt::UserRole).toInt();
    const auto v = static_cast<Eigentuemerauswahl::Vorauswahl>(std::max(0, m_vorauswahl->currentIndex()));
    for (const Eigentuemerauswahl::Eintrag& e : Eigentuemerauswahl::liste(m_db, m_onr, m_von, m_bis, v)) {
        if (rechts.contains(e.knr))
            continue;
        auto* item = new QListWidgetItem(e.text, m_links);
        item->setData(Qt::UserRole, e.knr);
    }
}

void TBEListeDlg::VorauswahlChange() { fuellen(); }

void TBEListeDlg::verschieben(QListWidget* von, QListWidget* nach, bool alle)
{
    for (int i = 0; i < von->count();) {
        if (alle || von->item(i)->isSelected())
            nach->addItem(von->takeItem(i));
        else
            ++i;
    }
}

void TBEListeDlg::rechtsClick() { verschieben(m_links, m_rechts, false); }
void TBEListeDlg::alleRechtsClick() { verschieben(m_links, m_rechts, true); }
void TBEListeDlg::linksClick()
{
    verschieben(m_rechts, m_links, false);
    fuellen();
}
void TBEListeDlg::alleLinksClick()
{
    m_rechts->clear();
    fuellen();
}

void TBEListeDlg::OKBtnClick()
{
    if (m_rechts->count() == 0) {
        MsgDlg(kMsgDrucklisteLeer, MsgKind::Information);
        return;
    }
    m_auswahl.clear();
    for (int i = 0; i < m_rechts->count(); ++i)
        m_auswahl << Eigentuemerauswahl::ergebnis(m_onr, m_rechts->item(i)->data(Qt::UserRole).toInt());
    accept();
}

}
