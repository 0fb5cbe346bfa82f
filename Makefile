# Two entry points: `make run` and `make test`. Each installs what is missing,
# configures, builds (including the packaged database) and then runs.
BUILD_DIR ?= build
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test lint bench screenshots asan clean package

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@if [ ! -f $(BUILD_DIR)/build.ninja ]; then \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS); \
	fi

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	@$(BUILD_DIR)/bin/Tessarin

test: build
	@cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

# The QML linter over the App module; any warning (an unknown property, a call of a
# method QML cannot see, an unqualified name) fails. Then the C++ sources must stand as
# clang-format writes them (.clang-format; hand-aligned tables sit between
# "clang-format off" and "clang-format on").
lint: build
	@cmake --build $(BUILD_DIR) --target all_qmllint
	@git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror

# A Debian package of the installed program, in the build folder (tessarin_*.deb).
package: build
	@cmake --build $(BUILD_DIR) --target package

bench: build
	@$(BUILD_DIR)/bin/bench_arabic_norm
	@$(BUILD_DIR)/bin/bench_search
	@$(BUILD_DIR)/bin/bench_provisioning
	@$(BUILD_DIR)/bin/bench_sanad
	@xvfb-run -a -s "-screen 0 1400x900x24" $(BUILD_DIR)/bin/bench_tree_frames
	@xvfb-run -a -s "-screen 0 1400x900x24" $(BUILD_DIR)/bin/bench_search_window

	@$(BUILD_DIR)/bin/bench_lexicon_catalog
# The whole suite once more, built with AddressSanitizer and UndefinedBehaviorSanitizer
# (float-cast-overflow included), in a build folder of its own. Any finding fails the
# test that hit it. Leak reports are off: the GUI libraries below Qt keep caches for the
# life of the process.
ASAN_DIR ?= build-asan
SANITIZERS := -fsanitize=address,undefined,float-cast-overflow \
	-fno-sanitize-recover=undefined,float-cast-overflow -fno-omit-frame-pointer

asan: deps
	@if [ ! -f $(ASAN_DIR)/build.ninja ]; then \
		cmake -S . -B $(ASAN_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DCMAKE_CXX_FLAGS="$(SANITIZERS)" -DCMAKE_EXE_LINKER_FLAGS="$(SANITIZERS)" \
			-DCMAKE_SHARED_LINKER_FLAGS="$(SANITIZERS)"; \
	fi
	@cmake --build $(ASAN_DIR) -j $(JOBS)
	@cd $(ASAN_DIR) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

screenshots: build
	@bash scripts/screenshots.sh

clean:
	@rm -rf $(BUILD_DIR) $(ASAN_DIR)
