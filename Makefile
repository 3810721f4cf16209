# Thin wrapper over CMake presets. Every target installs what it needs first.
SHELL := /bin/bash
PACKAGES := build-essential cmake ninja-build clang libclang-rt-14-dev \
            libgtest-dev libgmock-dev libbenchmark-dev python3 \
            libreoffice-writer fonts-liberation chromium opensp \
            qt6-base-dev qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools \
            qt6-svg-dev qt6-qpa-plugins qt6-translations-l10n libcups2-dev libsqlite3-dev \
            xvfb xauth xdotool x11-utils xdg-utils shared-mime-info libglib2.0-bin \
            poppler-utils imagemagick \
            libhunspell-dev hunspell-en-ca hunspell-en-us hunspell-fr
FUZZ_SECONDS ?= 60
SAMPLES := $(wildcard share/samples/*.kvt)

.PHONY: deps build test demo bench fuzz clean

# Installs the Debian packages the build, the tests, the benchmarks and the
# fuzzer need. Does nothing when all are present; runs apt-get (as root, or
# through sudo) otherwise.
deps:
	@missing=""; for p in $(PACKAGES); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "Installing:$$missing"; \
	  if [ "$$(id -u)" -eq 0 ]; then SUDO=""; else SUDO="sudo"; fi; \
	  $$SUDO apt-get update -qq && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release

test: deps
	cmake --preset release >/dev/null
	cmake --build --preset release
	ctest --preset release
	cmake --preset asan >/dev/null
	cmake --build --preset asan
	ctest --preset asan

KVT := ./build/release/tools/kvt/kvt
KVTPRO := ./build/release/tools/kvtpro/kvtpro

# The structure and the header fields of each sample section, then one
# sample with its header recomposed from column style into row style.
demo: build
	@for f in share/samples/*.kvt share/samples/*.zir; do \
	  tabs=0; case "$$f" in *.zir) tabs=1;; esac; \
	  echo "== $$f (tab format $$tabs)"; \
	  $(KVT) parse "$$f" --skip-first --tabs $$tabs || exit 1; \
	  echo; \
	  $(KVT) header "$$f" || exit 1; \
	  echo; \
	done
	@echo "== an older project made from the samples, imported into build/demo-older/River.spp"
	@rm -rf build/demo-older
	@./build/release/tests/kvt_make_older_project build/demo-older River
	@$(KVT) import-project build/demo-older/River.prj build/demo-older/River.spp
	@$(KVT) list build/demo-older/River.spp
	@echo
	@echo "== share/samples/09910_painting.kvt recomposed in row style"
	@$(KVT) header share/samples/09910_painting.kvt --recompose 2 -o build/09910_painting_row.kvt
	@$(KVT) parse build/09910_painting_row.kvt --skip-first | sed -n '1,9p'
	@$(KVT) header build/09910_painting_row.kvt --style 2
	@echo
	@echo "== share/samples/09910_painting.kvt as an RTF document"
	@$(KVT) rtf share/samples/09910_painting.kvt -o build/09910_painting.rtf
	@echo "build/09910_painting.rtf: $$(wc -c < build/09910_painting.rtf) bytes"
	@if command -v soffice >/dev/null; then \
	  soffice -env:UserInstallation=file://$$PWD/build/lo-profile --headless --convert-to pdf \
	    --outdir build build/09910_painting.rtf >/dev/null 2>&1 \
	    && echo "build/09910_painting.pdf: the same document as PDF, as LibreOffice prints it"; \
	else echo "(LibreOffice is not installed: no PDF)"; fi
	@echo
	@echo "== tests/data/sgml/01355_small.sgm, a master SGML document, converted into section text"
	@$(KVT) describe tests/data/sgml/01355_small.sgm
	@$(KVT) convert tests/data/sgml/01355_small.sgm -o build/01355_small.kvt
	@$(KVT) parse build/01355_small.kvt --skip-first | sed -n '1,24p'
	@echo
	@echo "== the workbench on the demonstration project share/KVTPDemo.spp"
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  mkdir -p build/screenshots; \
	  echo "(no display: the workbench runs offscreen and saves a picture of its window)"; \
	  QT_QPA_PLATFORM=offscreen $(KVTPRO) --screenshot build/screenshots/demo.png share/KVTPDemo.spp; \
	else \
	  $(KVTPRO) share/KVTPDemo.spp; \
	fi

bench: build
	./build/release/bench/kvt_bench --benchmark_counters_tabular=true
	./build/release/bench/kvt_store_bench --benchmark_counters_tabular=true
	./build/release/bench/kvt_compare_bench --benchmark_counters_tabular=true
	./build/release/bench/kvt_editor_bench --benchmark_counters_tabular=true
	./build/release/bench/kvt_sgml_text_bench
	./build/release/bench/kvt_list_of_contents_bench
	./build/release/bench/kvt_workbench_bench
	bash bench/sgml_vs_onsgmls.sh

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz
	mkdir -p fuzz/corpus-run fuzz/corpus-run-header
	./build/fuzz/fuzz/section_fuzzer fuzz/corpus-run fuzz/corpus -max_total_time=$(FUZZ_SECONDS) -max_len=4096
	./build/fuzz/fuzz/header_fuzzer fuzz/corpus-run-header fuzz/corpus-header -max_total_time=$(FUZZ_SECONDS) -max_len=4096
	mkdir -p fuzz/corpus-run-project
	./build/fuzz/fuzz/project_fuzzer fuzz/corpus-run-project fuzz/corpus-project -max_total_time=$(FUZZ_SECONDS) -max_len=80000
	mkdir -p fuzz/corpus-run-ipc
	./build/fuzz/fuzz/ipc_frame_fuzzer fuzz/corpus-run-ipc fuzz/corpus-ipc -max_total_time=$(FUZZ_SECONDS)
	mkdir -p fuzz/corpus-run-sgml
	./build/fuzz/fuzz/sgml_fuzzer fuzz/corpus-run-sgml fuzz/corpus-sgml -max_total_time=$(FUZZ_SECONDS) -max_len=16384
	mkdir -p fuzz/corpus-run-rtf
	./build/fuzz/fuzz/rtf_fuzzer fuzz/corpus-run-rtf fuzz/corpus-rtf -max_total_time=$(FUZZ_SECONDS) -max_len=16384
	mkdir -p fuzz/corpus-run-loc
	./build/fuzz/fuzz/list_of_contents_fuzzer fuzz/corpus-run-loc fuzz/corpus -max_total_time=$(FUZZ_SECONDS) -max_len=8192
	mkdir -p fuzz/corpus-run-older
	./build/fuzz/fuzz/older_project_fuzzer fuzz/corpus-run-older -max_total_time=$(FUZZ_SECONDS) -max_len=8192
	mkdir -p fuzz/corpus-run-adding
	./build/fuzz/fuzz/adding_fuzzer fuzz/corpus-run-adding fuzz/corpus-adding -max_total_time=$(FUZZ_SECONDS) -max_len=16384

clean:
	rm -rf build
