// A generation run through the real window and application object (the bar
// repainted and pending events handled after every picture) against the
// physical limit of writing the same bytes, in one process.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "Application.h"
#include "Files.h"
#include "FormToolkit.h"
#include "PhysicalLimit.h"
#include "ProgramScope.h"
#include "StdCtrlsToolkit.h"
#include "Unit1.h"

namespace fs = std::filesystem;

int main(int argc, char* argv[]) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const fs::path workDir = fs::path(ExtractFilePath(ParamStr0())) / "app-bench-work";
  fs::remove_all(workDir);
  fs::create_directories(workDir);

  TProgramScope program(argc, argv);
  Application->Initialize();
  Application->MainFormOnTaskBar = true;
  Application->CreateForm(Form1);
  Form1->SetExePath((workDir / "Tintarama").string());
  Form1->Show();
  Application->ProcessMessages();

  constexpr int kCount = 2000;
  constexpr int kRounds = 9;
  WidgetOf(Form1->Edit1)->setText(QString::number(kCount));
  std::vector<double> appCpu, limitCpu;
  const auto timeClick = [&] {
    const double cpuStart = ProcessCpuMicros();
    const auto start = std::chrono::steady_clock::now();
    WidgetOf(Form1->Button1)->click();
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    appCpu.push_back((ProcessCpuMicros() - cpuStart) / (kCount + 1));
    EmptyFolder(workDir);
    return micros / (kCount + 1);
  };

  const std::vector<std::uint8_t> file = PictureFileBytes();
  const auto timeLimit = [&] {
    double cpu = 0;
    const double micros = TimeLimit(workDir, kCount, file, &cpu);
    limitCpu.push_back(cpu);
    return micros;
  };
  std::vector<double> appTimes, limitTimes;
  timeClick();  // warm-up: fonts, the backing store, the first folder
  appCpu.clear();
  TimeAlternately(kRounds, timeClick, timeLimit, appTimes, limitTimes);
  fs::remove_all(workDir);

  const double app = Median(appTimes), limit = Median(limitTimes);
  std::printf("pictures per click: %d, rounds: %d, final bar position: %d\n", kCount + 1, kRounds,
              WidgetOf(Form1->ProgressBar1)->value());
  std::printf("app:   %.1f us per picture (median)\n", app);
  std::printf("limit: %.1f us per picture (median)\n", limit);
  std::printf("cpu time (process, all threads): app %.1f us, limit %.1f us per picture (medians), ratio %.2f\n",
              Median(appCpu), Median(limitCpu), Median(appCpu) / Median(limitCpu));
  std::printf("peak resident memory: %ld KiB\n", PeakResidentKiB());
  std::printf("ratio app/limit: %.2f\n", app / limit);
  return 0;
}
