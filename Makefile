# Front door of the build: every target installs what is missing first.
BUILD_DIR ?= build
FUZZ_DIR ?= build-fuzz
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 20

.PHONY: all deps configure build test test-offline demo bench format clean

all: build

deps:
	@bash scripts/install-deps.sh

configure: deps
	@[ -f $(BUILD_DIR)/build.ninja ] || cmake -S . -B $(BUILD_DIR) -G Ninja

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

# OFFLINE=1 make test (or make test-offline) runs the suites in a network namespace with only
# loopback, as the continuous integration does: root, or a kernel that allows user namespaces.
test: build
ifeq ($(OFFLINE),1)
	@bash scripts/offline.sh bash scripts/run-tests.sh
else
	@bash scripts/run-tests.sh
endif

test-offline: build
	@bash scripts/offline.sh bash scripts/run-tests.sh

# The console's adapter id of the simulated router to start: make demo ROUTER=<adapter id>.
ROUTER ?= zte-h188a-v6
demo: build
	@bash scripts/demo.sh "$(ROUTER)"

bench: build
	@bash scripts/run-bench.sh

format:
	@find host routers sim tests bench -name '*.cpp' -o -name '*.hpp' | xargs clang-format -i

clean:
	rm -rf $(BUILD_DIR) $(FUZZ_DIR) ui/dist
