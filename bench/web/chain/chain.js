// The floor of the load chain (bench/web/bench.mjs): put in the place of
// page.js on a copy of a program's page, beside the program's own script,
// wasm and atlas. The files come as page.js has them come (the script with
// the page, the wasm compiled while it downloads, the atlas beside it), the
// script runs and instantiates the wasm, and then one frame is drawn, as
// page.js draws one, with none of the program's code run: a run dependency
// that is never removed keeps the runtime from starting. What the program's
// load takes beyond this page is the program's own start.
'use strict';

(function () {
    const program = document.currentScript.dataset.program;
    const canvas = document.getElementById('screen');
    const context = canvas.getContext('2d', { alpha: false });
    const frame = context.createImageData(canvas.width, canvas.height);
    const compiled = WebAssembly.compileStreaming(fetch(program + '.wasm'));
    const atlas = fetch(program + '.atlas').then(response => response.arrayBuffer());
    let markReady;
    const navkit = { ready: new Promise(resolve => { markReady = resolve; }) };
    window.navkit = navkit;

    function drawFrame() {
        for (let i = 0; i < frame.data.length; i += 4) {
            frame.data[i] = 245;
            frame.data[i + 1] = 241;
            frame.data[i + 2] = 239;
            frame.data[i + 3] = 255;
        }
        context.putImageData(frame, 0, 0);
        document.body.classList.add('running');
        markReady();
    }

    let instantiated;
    window.Module = {
        canvas,
        navkit,
        instantiateWasm(imports, receive) {
            instantiated = compiled.then(module => WebAssembly.instantiate(module, imports).then(instance => receive(instance, module)));
            return {};
        },
        preRun: [() => {
            Module.addRunDependency('never');
            Promise.all([instantiated, atlas]).then(drawFrame);
        }],
    };
})();
