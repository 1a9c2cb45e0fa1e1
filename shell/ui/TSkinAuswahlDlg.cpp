#include "shell/ui/TSkinAuswahlDlg.h"
#include "core/AppStyles.h"
#include "core/TVars.h"
#include "core/ui/TVarsMessages_Look.h"
#include "core/ui/DialogBar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace domv {

namespace {
// A small swatch of a style: dialog background, odd-row colour and heading colour.
QIcon swatch(const AppStyle& s)
{
    QPixmap pm(48, 32);
    QPainter p(&pm);
    p.fillRect(0, 0, 48, 32, s.dialogBackground);
    p.fillRect(4, 14, 40, 7, s.oddRow);
    p.fillRect(4, 4, 40, 6, s.headingFont);
    p.setPen(QColor(120, 120, 120));
    p.drawRect(0, 0, 47, 31);
    return QIcon(pm);
}
}

namespace {
// The styles with a button in the gallery, in the order of their images.
QList<int> galleryStyles()
{
    QList<int> out;
    for (int i = 0; i < kStyleCount; ++i)
        if (appStyle(i).galleryButton)
            out << i;
    return out;
}
}

int TSkinAuswahlDlg::bildIndex(int skinIndex)
{
    return int(galleryStyles().indexOf(skinIndex));
}

QIcon TSkinAuswahlDlg::bild(int imageIndex)
{
    const QList<int> styles = galleryStyles();
    return imageIndex >= 0 && imageIndex < styles.size() ? swatch(appStyle(styles[imageIndex])) : QIcon();
}

TSkinAuswahlDlg::TSkinAuswahlDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SkinAuswahlDlg"));
    setWindowTitle(QStringLiteral("Wählen Sie Ihre bevorzugte Oberfläche"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    m_auswahl = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Auswahl"));
    m_abbruch = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("Abbruch"));
    bar->addStretch();
    lay->addLayout(bar);

    // The hint how to match the Windows window colours has no counterpart here.
    m_vistaHinweis = new QLabel(this);
    m_vistaHinweis->setObjectName(QStringLiteral("LabelVista"));
    m_vistaHinweis->setVisible(false);
    m_info = new QLabel(QStringLiteral("Klicken Sie auf eine Oberfläche, um sie sofort auszuprobieren."), this);
    m_info->setObjectName(QStringLiteral("LabelInfo"));
    m_info->setContentsMargins(0, 14, 0, 0);
    lay->addWidget(m_vistaHinweis);
    lay->addWidget(m_info);

    auto* gallery = new QGridLayout;
    gallery->setSpacing(6);
    m_gallery = new QButtonGroup(this);
    m_gallery->setExclusive(true);
    int image = 0;
    for (int i = 0; i < kStyleCount; ++i) {
        const AppStyle& s = appStyle(i);
        if (!s.galleryButton)
            continue;
        auto* b = new QPushButton(swatch(s), QString::fromUtf8(s.galleryButton), this);
        b->setObjectName(QStringLiteral("GalleryButton%1").arg(i));
        b->setIconSize(QSize(48, 32));
        b->setCheckable(true);
        b->setAutoDefault(false);
        b->setProperty("imageIndex", image);
        b->setMinimumWidth(180);
        m_gallery->addButton(b, i); // the id is the skin index
        gallery->addWidget(b, image / 3, image % 3);
        ++image;
    }
    lay->addLayout(gallery);

    m_vorschau = new QTableWidget(4, 3, this);
    m_vorschau->setObjectName(QStringLiteral("PreviewGrid"));
    m_vorschau->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Straße"), QStringLiteral("Ort")});
    m_vorschau->setAlternatingRowColors(true);
    m_vorschau->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_vorschau->verticalHeader()->hide();
    for (int r = 0; r < 4; ++r) {
        m_vorschau->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Erika Beispiel")));
        m_vorschau->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Am Musterweg 12")));
        m_vorschau->setItem(r, 2, new QTableWidgetItem(QStringLiteral("12345 Musterstadt")));
    }
    lay->addWidget(m_vorschau, 1);

    connect(m_gallery, &QButtonGroup::idClicked, this, [this](int id) {
        m_imageIndex = m_gallery->button(id)->property("imageIndex").toInt();
        applySkin(id);
    });
    connect(m_auswahl, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_abbruch, &QPushButton::clicked, this, [this] {
        m_skinIndex = m_skinBeimZeigen;
        m_imageIndex = m_imageBeimZeigen;
        accept();
    });
    TVars::ApplySizeRules(this, QSize(1035, 751));
    TVars::ApplyVistaLook(this);
}

QPushButton* TSkinAuswahlDlg::galleryButton(int skinIndex) const
{
    return qobject_cast<QPushButton*>(m_gallery->button(skinIndex));
}

void TSkinAuswahlDlg::applySkin(int index)
{
    m_skinIndex = index;
    // The application style changes every open window, this one included.
    applyApplicationStyle(index);
}

void TSkinAuswahlDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_skinBeimZeigen = m_skinIndex;
    m_imageBeimZeigen = m_imageIndex;
    if (QPushButton* b = galleryButton(m_skinIndex)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = m_gallery->checkedButton()) {
        m_gallery->setExclusive(false);
        checked->setChecked(false);
        m_gallery->setExclusive(true);
    }
    applySkin(m_skinIndex);
}

void TSkinAuswahlDlg::reject()
{
    // Closing the window keeps the previewed style.
    accept();
}

}
