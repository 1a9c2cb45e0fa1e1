#include "shell/ui/skinauswahl.h"
#include "core/AppStyles.h"
#include "core/TVars.h"
#include "core/ui/TVarsMessages_Look.h"
#include "shell/ui/DialogBar.h"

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

TSkinAuswahlDlg::TSkinAuswahlDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SkinAuswahlDlg"));
    setWindowTitle(QStringLiteral("Wählen Sie Ihre bevorzugte Oberfläche"));
    auto* lay = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    OKBtn = addBarButton(bar, this, QStringLiteral("OKBtn"), QStringLiteral("Auswahl"));
    CancelBtn = addBarButton(bar, this, QStringLiteral("CancelBtn"), QStringLiteral("Abbruch"));
    bar->addStretch();
    lay->addLayout(bar);

    // The hint how to match the Windows window colours has no counterpart here.
    LabelVista = new QLabel(this);
    LabelVista->setObjectName(QStringLiteral("LabelVista"));
    LabelVista->setVisible(false);
    LabelInfo = new QLabel(QStringLiteral("Klicken Sie auf eine Oberfläche, um sie sofort auszuprobieren."), this);
    LabelInfo->setObjectName(QStringLiteral("LabelInfo"));
    LabelInfo->setContentsMargins(0, 14, 0, 0);
    lay->addWidget(LabelVista);
    lay->addWidget(LabelInfo);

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

    PreviewGrid = new QTableWidget(4, 3, this);
    PreviewGrid->setObjectName(QStringLiteral("PreviewGrid"));
    PreviewGrid->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Straße"), QStringLiteral("Ort")});
    PreviewGrid->setAlternatingRowColors(true);
    PreviewGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    PreviewGrid->verticalHeader()->hide();
    for (int r = 0; r < 4; ++r) {
        PreviewGrid->setItem(r, 0, new QTableWidgetItem(QStringLiteral("Erika Beispiel")));
        PreviewGrid->setItem(r, 1, new QTableWidgetItem(QStringLiteral("Am Musterweg 12")));
        PreviewGrid->setItem(r, 2, new QTableWidgetItem(QStringLiteral("12345 Musterstadt")));
    }
    lay->addWidget(PreviewGrid, 1);

    connect(m_gallery, &QButtonGroup::idClicked, this, [this](int id) {
        ImageIndex = m_gallery->button(id)->property("imageIndex").toInt();
        SkinAnwenden(id);
    });
    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, [this] {
        SkinIndex = m_skinBeimZeigen;
        ImageIndex = m_imageBeimZeigen;
        accept();
    });
    TVars::ApplySizeRules(this, QSize(1035, 751));
    TVars::ApplyVistaLook(this);
}

QPushButton* TSkinAuswahlDlg::galleryButton(int skinIndex) const
{
    return qobject_cast<QPushButton*>(m_gallery->button(skinIndex));
}

void TSkinAuswahlDlg::SkinAnwenden(int index)
{
    SkinIndex = index;
    // The application style changes every open window, this one included.
    applyApplicationStyle(index);
}

void TSkinAuswahlDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_skinBeimZeigen = SkinIndex;
    m_imageBeimZeigen = ImageIndex;
    if (QPushButton* b = galleryButton(SkinIndex)) {
        b->setChecked(true);
    } else if (QAbstractButton* checked = m_gallery->checkedButton()) {
        m_gallery->setExclusive(false);
        checked->setChecked(false);
        m_gallery->setExclusive(true);
    }
    SkinAnwenden(SkinIndex);
}

void TSkinAuswahlDlg::reject()
{
    // Closing the window keeps the previewed style.
    accept();
}

}
