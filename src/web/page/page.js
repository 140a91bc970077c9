"use strict";
// The page around the game: loading, sound, gestures, the offline worker.
var Module = {
  canvas: document.getElementById("canvas"),
  print: function (t) { console.log(t); },
  printErr: function (t) { console.warn(t); },
  setStatus: function (s) {
    // "Downloading data... (12/34)" while the data package comes in.
    var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(s || "");
    if (m) document.getElementById("progress").style.width = (100 * m[1] / m[2]) + "%";
  },
  // Once the second package was asked for, none but its own run dependencies come and go.
  monitorRunDependencies: function (left) {
    if (restAsked && left === 0) Module.tbRestIn = true;
  },
};

// The data comes in two packages: first.js (the main menu's scene, pictures and the font,
// loaded with the game) and rest.js (everything else), loaded behind the first picture.
var restAsked = false;
function loadRest(done) {
  if (restAsked) return;
  restAsked = true;
  var s = document.createElement("script");
  s.src = "rest.js";
  if (done) s.onload = done;
  document.body.appendChild(s);
}
// A page started in another scene waits for all of it.
if (new URLSearchParams(location.search).get("scene")) {
  Module.preRun = [function () {
    addRunDependency("rest.js");
    loadRest(function () { removeRunDependency("rest.js"); });
  }];
}

// Called by the game when its first scene is on screen.
function tbStarted() {
  document.getElementById("loading").hidden = true;
  window.tbFirstPicture = performance.now();
  loadRest();
}

// The grown-ups' menu quit the game: a page cannot close itself, so it starts again.
function tbEnded() { location.reload(); }

(function () {
  var stop = function (e) { e.preventDefault(); };
  ["contextmenu", "gesturestart", "gesturechange", "dblclick", "selectstart", "dragstart"].forEach(function (n) {
    document.addEventListener(n, stop, { passive: false });
  });
  document.addEventListener("touchmove", stop, { passive: false });

  // Browsers keep sound off until the first touch; the window pauses when hidden, so does sound.
  var touched = false;
  var audio = function () { return Module.SDL2 && Module.SDL2.audioContext; };
  var wake = function () {
    touched = true;
    var c = audio();
    if (c && c.state !== "running" && !document.hidden) c.resume();
  };
  ["pointerdown", "pointerup", "touchend", "mousedown", "keydown"].forEach(function (n) {
    document.addEventListener(n, wake, { capture: true, passive: true });
  });
  document.addEventListener("visibilitychange", function () {
    var c = audio();
    if (!c) return;
    if (document.hidden) c.suspend();
    else if (touched) c.resume();
  });

  if ("serviceWorker" in navigator && location.protocol !== "file:")
    navigator.serviceWorker.register("sw.js").catch(function (e) { console.warn("no offline copy: " + e); });
})();
