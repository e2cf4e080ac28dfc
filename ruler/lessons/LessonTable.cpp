#include "LessonTable.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace tarvel {

namespace {

constexpr LessonEntry kLessonList[] = {
    { 1, " Обзор шкал Тарвел" },
    { 2, " Умножение чисел" },
    { 3, " Деление чисел" },
    { 4, " Вычисление синуса угла" },
    { 5, " Вычисление косинуса угла" },
    { 6, " Вычисление тангенса угла" },
    { 7, " Вычисление котангенса угла" },
    { 8, " Умножен. числа на синус" },
    { 9, " Умножен. числа на косинус" },
    { 10, " Умножен. числа на тангенс" },
    { 11, " Умножен. числа на котангенс" },
    { 12, " Деление числа на синус угла" },
    { 13, " Деление числа на косинус угла" },
    { 14, " Деление числа на тангенс угла" },
    { 15, " Деление числа на котангенс" },
    { 16, " Определение расстояния" },
    { 17, " Определение времени" },
    { 18, " Определение скорости" },
    { 19, " Метры/сек в км/час и обратно" },
    { 20, " Километры в мили и обратно" },
    { 21, " Футы в метры и обратно" },
    { 22, " Время набора, снижение" },
    { 23, " Определ. истинной скорости" },
    { 24, " Максимальный угол сноса" },
    { 25, " Навигационный треугольник" },
    { 26, " Направление и скорость ветра" },
    { 27, " Эквивалентный ветер" },
    { 28, " Боковое уклонение" },
    { 29, " Доп.поправка по ЛБУ" },
    { 30, " Доп.поправка по БУ" },
    // The two lessons on the additional correction stand in the order a
    // navigator meets them, so rows 31 and 32 swap their ids.
    { 32, " Доп.поправка и поправка в курс" },
    { 31, " Поправка на схожд.меридианов" },
    { 33, " Расстояние по ЛЗП и траверзу" },
    { 34, " Наклонн. в горизонт. дальность" },
    { 35, " Расчет радиуса разворота" },
    { 36, " Расчет времени разворота" },
    { 0, "" },
};

// Each lesson's steps live in a file of their own, in playing order; the
// lessons follow one another in ascending id.
constexpr AuthoredStep kAuthoredSteps[] = {
#include "lesson_01.inc"
#include "lesson_02.inc"
#include "lesson_03.inc"
#include "lesson_04.inc"
#include "lesson_05.inc"
#include "lesson_06.inc"
#include "lesson_07.inc"
#include "lesson_08.inc"
#include "lesson_09.inc"
#include "lesson_10.inc"
#include "lesson_11.inc"
#include "lesson_12.inc"
#include "lesson_13.inc"
#include "lesson_14.inc"
#include "lesson_15.inc"
#include "lesson_16.inc"
#include "lesson_17.inc"
#include "lesson_18.inc"
#include "lesson_19.inc"
#include "lesson_20.inc"
#include "lesson_21.inc"
#include "lesson_22.inc"
#include "lesson_23.inc"
#include "lesson_24.inc"
#include "lesson_25.inc"
#include "lesson_26.inc"
#include "lesson_27.inc"
#include "lesson_28.inc"
#include "lesson_29.inc"
#include "lesson_30.inc"
#include "lesson_31.inc"
#include "lesson_32.inc"
#include "lesson_33.inc"
#include "lesson_34.inc"
#include "lesson_35.inc"
#include "lesson_36.inc"
    { { 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "" }, noMark(), noMark() },
};

constexpr std::size_t kStepCount = std::size(kAuthoredSteps);

// The player reads plain steps; they are the authored ones without their marks.
constexpr std::array<LessonStep, kStepCount> kLessonSteps = [] {
    std::array<LessonStep, kStepCount> steps {};
    for (std::size_t i = 0; i < kStepCount; ++i)
        steps[i] = kAuthoredSteps[i].step;
    return steps;
}();

constexpr bool lessonsAscendAndTableCloses()
{
    for (std::size_t i = 1; i + 1 < kStepCount; ++i) {
        if (kAuthoredSteps[i].step.lessonId < kAuthoredSteps[i - 1].step.lessonId)
            return false;
    }
    for (std::size_t i = 0; i + 1 < kStepCount; ++i) {
        if (kAuthoredSteps[i].step.lessonId <= 0)
            return false;
    }
    return kAuthoredSteps[kStepCount - 1].step.lessonId == 0;
}
static_assert(lessonsAscendAndTableCloses(), "lesson steps must be grouped by ascending id and closed by id 0");

}

std::span<LessonEntry const> lessonList()
{
    return kLessonList;
}

std::span<LessonStep const> lessonSteps()
{
    return kLessonSteps;
}

std::span<AuthoredStep const> authoredSteps()
{
    return kAuthoredSteps;
}

std::span<AuthoredStep const> authoredLesson(int32_t lessonId)
{
    std::span<AuthoredStep const> steps { kAuthoredSteps, kStepCount - 1 };
    auto first = std::find_if(steps.begin(), steps.end(), [&](AuthoredStep const& s) { return s.step.lessonId == lessonId; });
    auto last = std::find_if(first, steps.end(), [&](AuthoredStep const& s) { return s.step.lessonId != lessonId; });
    return { first, last };
}

int32_t findNextStep(int32_t lessonId, int32_t from)
{
    // The search stops at the closing record, as the player's own walk does.
    for (int32_t i = from + 1; i >= 0 && i < static_cast<int32_t>(kStepCount); ++i) {
        int32_t id = kLessonSteps[static_cast<std::size_t>(i)].lessonId;
        if (id == 0)
            return -1;
        if (id == lessonId)
            return i;
    }
    return -1;
}

}
