#include "tests/support/PaintedText.h"

#include "lib/ui/PrintPages.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

namespace testsupport {

namespace {

// A paint engine that keeps the texts drawn and nothing else.
class TextRecordingEngine : public QPaintEngine
{
public:
    TextRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    QStringList texts;

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts.append(item.text()); }
    void drawPath(const QPainterPath&) override {}
    void drawRects(const QRectF*, int) override {}
    void drawRects(const QRect*, int) override {}
    void drawLines(const QLineF*, int) override {}
    void drawLines(const QLine*, int) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
};

// A page-sized device at 600 dots per inch.
class TextRecordingDevice : public QPaintDevice
{
public:
    mutable TextRecordingEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return 6600;
        case PdmHeight:
            return 4600;
        case PdmWidthMM:
            return 280;
        case PdmHeightMM:
            return 195;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 600;
        case PdmNumColors:
            return 256;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

} // namespace

QList<QStringList> paintedPageTexts(const PrintPages& pages, int maxPages)
{
    QList<QStringList> result;
    const int count = maxPages < 0 ? pages.pageCount() : qMin(maxPages, pages.pageCount());
    for (int page = 0; page < count; ++page) {
        TextRecordingDevice device;
        QPainter painter(&device);
        paintPageInto(painter, pages, page, QRectF(0, 0, device.width(), device.height()));
        painter.end();
        result.append(device.engine.texts);
    }
    return result;
}

} // namespace testsupport
