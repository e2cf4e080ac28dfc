// One frame of about what a calculator page draws, against a plain copy of a
// surface of the same size as the floor any frame costs.

#include "gfx/Painter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

using namespace gfx;

namespace {

constexpr Size screen { 240, 268 };

void paintCalculatorFrame(Painter& painter, Font const& rows)
{
    painter.fillRect(Rect({ 0, 0 }, screen), Color::fromRgb(245, 241, 239));
    painter.setBackgroundMode(BackgroundMode::Transparent);
    Font previous = painter.selectFont(rows);
    static char const* const captions[] = { "Истинная", "Путевая", "Курс", "ПУ", "Снос", "Ветер", "УВ", "ЛУР", "Крен", "Время" };
    for (int i = 0; i < 30; ++i)
        painter.drawText(Point { 7 + (i / 15) * 60, 5 + (i % 15) * 15 }, i % 2 ? "012.5" : captions[i % 10]);
    painter.selectFont(previous);
    for (int i = 0; i < 50; ++i) {
        painter.moveTo({ 130 + i % 10, 20 + i * 4 });
        painter.lineTo({ 230 - i % 7, 30 + i * 3 });
    }
    painter.selectBrush(Brush::solid(Color::fromRgb(245, 241, 239)));
    for (int i = 0; i < 4; ++i)
        painter.ellipse(Rect::fromEdges(148, 105 + i * 10, 218, 175 + i * 10));
}

Font rowFont()
{
    auto font = Font::create({ "Arial", 12, FontWeight::Normal, PitchAndFamily::Swiss });
    if (!font) {
        std::fprintf(stderr, "%s\n", font.error().message.c_str());
        std::abort();
    }
    return font.value();
}

void BM_CalculatorFrame(benchmark::State& state)
{
    Bitmap surface(screen);
    Painter painter(surface);
    Font const font = rowFont();
    paintCalculatorFrame(painter, font); // fills the glyph cache once, as the first paint does
    for (auto _ : state) {
        paintCalculatorFrame(painter, font);
        benchmark::DoNotOptimize(surface.scanline(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CalculatorFrame);

void BM_SurfaceCopy(benchmark::State& state)
{
    Bitmap source(screen, Color::fromRgb(128, 128, 128));
    Bitmap target(screen);
    Painter painter(target);
    for (auto _ : state) {
        painter.bitBlt({ 0, 0 }, screen, source, { 0, 0 });
        benchmark::DoNotOptimize(target.scanline(0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SurfaceCopy);

}
